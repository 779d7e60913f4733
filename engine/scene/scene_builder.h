#pragma once

#include <vector>

#include "engine/core/runtime.h"
#include "engine/scene/scene_description.h"
#include "engine/scene/scene_issue.h"
#include "engine/scene/schema.h"

namespace curb {

// Builds `description` into `runtime` as dormant objects: first every object,
// then every component through its schema, then the field values, so that
// references to any object or component of the file resolve. Returns the new
// roots, still dormant: the caller wakes them. Problems are added to `issues`
// (unknown type, unknown field, wrong kind, dangling reference, a binding to an
// operation the target does not have); the objects stay built as far as they go.
std::vector<SceneObject*> build_scene(Runtime& runtime, const SchemaRegistry& registry,
                                      const SceneDescription& description,
                                      std::vector<SceneIssue>& issues);

// Every problem building `description` would meet, in the order the build
// meets them, found in a scratch runtime that never wakes: no hook runs,
// nothing running is touched.
std::vector<SceneIssue> check_scene(const SchemaRegistry& registry,
                                    const SceneDescription& description);

}  // namespace curb
