#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/runtime.h"

namespace curb {

// A copy of `original` with its children and components, under `parent` (or a
// scene root). Name, tag, shown flag, enabled flags, local transform and every
// field are copied through the schemas; references to objects and components
// inside the original point into the copy, references outside it stay as they
// are. Built dormant, then woken: the copy's hooks see it whole. A Fault, with
// nothing built, when a component's type has no schema.
SceneObject& instantiate(Runtime& runtime, const SceneObject& original,
                         SceneObject* parent = nullptr);
// The same, placed at a world position and rotation.
SceneObject& instantiate(Runtime& runtime, const SceneObject& original, glm::vec3 position,
                         glm::quat rotation, SceneObject* parent = nullptr);

}  // namespace curb
