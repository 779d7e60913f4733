#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/scene_description.h"

namespace curb {

// Turns a parsed scene file into its description: objects with their
// properties, components and raw field values, templates from
// `content_dir`/templates stamped, ids checked. The description keeps `root`
// and the templates' trees, which its field values point into. Throws
// SceneFileError with every problem found. Component types and field values
// are checked later, when the description is built against the schemas. Safe
// on any thread.
SceneDescription describe_scene(nlohmann::json root, const std::string& file,
                                const std::filesystem::path& content_dir);

// Reads, parses and describes the file at `path`, named `file` in messages.
SceneDescription describe_scene_file(const std::filesystem::path& path, const std::string& file,
                                     const std::filesystem::path& content_dir);

}  // namespace curb
