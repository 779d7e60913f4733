#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/scene/json_paths.h"

namespace curb {

// Where a value was written: the file (an index into SceneDescription::files)
// and the step of its JSON pointer in SceneDescription::paths.
struct Origin {
  std::size_t file = 0;
  std::size_t step = JsonPaths::kTop;
};

struct FieldValue {
  // The name and value as written, in one of SceneDescription::trees.
  std::string_view name;
  const nlohmann::json* value = nullptr;
  Origin where;
  // The id table its references resolve in: the file (or template) it was written in.
  std::size_t scope = 0;
};

struct ComponentDesc {
  std::string_view type;
  bool enabled = true;
  std::vector<FieldValue> fields;
  Origin where;
};

struct ObjectDesc {
  // Index of the parent in SceneDescription::objects; -1 for a scene root.
  long parent = -1;
  std::string name;
  std::string tag = "Untagged";
  bool active = true;
  glm::vec3 position{0};
  glm::vec3 rotation{0};  // Euler degrees
  glm::vec3 scale{1};
  std::vector<ComponentDesc> components;
  // The place in the scene file that puts the object in the scene: its own, or that of the
  // scene's stamp it came with.
  Origin where;
};

// A file a description was made from, as it read then.
struct SourceFile {
  std::string file;
  std::string text;
};

// A scene file read, parsed and with its templates stamped, ready to build.
// Objects are flat in depth-first order, so a parent always comes before its
// children. Plain data: made on the loading thread, built on the main thread.
struct SceneDescription {
  std::string file;
  std::vector<ObjectDesc> objects;
  // One id table per file instance: the scene file is scope 0, every stamped
  // template gets its own, so template ids never clash with the scene's.
  std::vector<std::unordered_map<std::string, std::size_t>> scopes;
  // Per scope, the id of each template stamped there with an "id" and the
  // scope of that stamp's own ids: "#car/wheel" reaches into a stamped car.
  std::vector<std::unordered_map<std::string, std::size_t>> stamps;
  // The scene file first (when its text was kept), then every template read.
  std::vector<SourceFile> sources;
  // The parsed scene file and templates: field values and path keys point
  // into them, so they are kept, never copied.
  std::vector<std::unique_ptr<const nlohmann::json>> trees;
  // The names origins give: the scene file first, then each template read.
  std::vector<std::string> files;
  JsonPaths paths;

  const std::string& file_of(const Origin& where) const { return files[where.file]; }
  std::string path_of(const Origin& where) const { return paths.text(where.step); }
};

}  // namespace curb
