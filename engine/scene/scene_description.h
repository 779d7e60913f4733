#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace curb {

// Where a value was written: the file and the JSON pointer in it.
struct Origin {
  std::string file;
  std::string path;
};

struct FieldValue {
  std::string name;
  nlohmann::json value;
  Origin where;
  // The id table its references resolve in: the file (or template) it was written in.
  std::size_t scope = 0;
};

struct ComponentDesc {
  std::string type;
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
};

}  // namespace curb
