#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/scene_issue.h"
#include "engine/scene/schema.h"

namespace curb {

// Every problem found in one scene file, as loading would meet them: the file
// at `path`, named `file` in messages, with templates from `content_dir`.
// Nothing is woken and no running scene is touched. Empty when it is sound.
std::vector<SceneIssue> validate_scene_file(const SchemaRegistry& registry,
                                            const std::filesystem::path& path,
                                            const std::string& file,
                                            const std::filesystem::path& content_dir);

// The manifest of `content_dir` and every scene file it names, each file once.
std::vector<SceneIssue> validate_content(const SchemaRegistry& registry,
                                         const std::filesystem::path& content_dir);

}  // namespace curb
