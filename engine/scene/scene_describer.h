#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/scene_description.h"
#include "engine/scene/scene_issue.h"

// The describer behind describe_scene, in two halves: the walk over a file's
// objects (scene_describe.cpp) and the stamping of templates with their
// overrides (template_stamp.cpp), which walks each template's tree in turn.
namespace curb::describing {

using nlohmann::json;

// The keys of an object in a scene file, in the order of ObjectKeys::Key.
inline constexpr std::string_view kObjectKeys[] = {"id",         "name",     "tag",      "active",
                                                   "position",   "rotation", "scale",    "children",
                                                   "components", "template", "overrides"};

// An object's values by key, found in one walk over its keys: the describer
// asks a dozen of them of every object, and most are absent.
struct ObjectKeys {
  enum Key {
    kId,
    kName,
    kTag,
    kActive,
    kPosition,
    kRotation,
    kScale,
    kChildren,
    kComponents,
    kTemplate,
    kOverrides,
    kCount
  };

  // The keys of the object `j` in `allowed` are kept; every other key is
  // passed to `unknown`, in the object's order.
  template <class F>
  ObjectKeys(const json& j, std::initializer_list<Key> allowed, F&& unknown) {
    for (const auto& [key, value] : j.get_ref<const json::object_t&>()) {
      const auto* found = std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key);
      const auto k = static_cast<Key>(found - std::begin(kObjectKeys));
      if (std::find(allowed.begin(), allowed.end(), k) == allowed.end()) {
        unknown(key);
      } else {
        values_[k] = &value;
      }
    }
  }

  const json* operator[](Key k) const { return values_[k]; }

 private:
  std::array<const json*, kCount> values_{};
};

using K = ObjectKeys::Key;

// The value under `key` of an object, or null: one lookup where `contains`
// and `[]` would take two.
inline const json* member(const json& j, std::string_view key) {
  const auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}

// A place in a file being described. Its path is kept as steps and spelled out
// only for a message: most places never have one.
struct Place {
  JsonPaths* paths;
  std::size_t file;
  std::size_t step;
  std::size_t scope;

  Place at(std::string_view key) const { return {paths, file, paths->key(step, key), scope}; }
  Place at(std::size_t index) const { return {paths, file, paths->index(step, index), scope}; }
  Origin origin() const { return {file, step}; }
};

class Describer {
 public:
  Describer(const std::filesystem::path& content_dir, SceneDescription& out)
      : content_dir_(content_dir), out_(out) {}

  void scene(const json& root);

  std::vector<SceneIssue> issues;

 private:
  // A template read for this description: its tree and its index in `files`.
  struct Template {
    const json* tree = nullptr;
    std::size_t file = 0;
  };

  std::size_t new_scope();
  void issue(const Place& at, std::string message);

  // The object walk (scene_describe.cpp).

  // `depth` counts the objects from the scene root down to this one.
  std::optional<std::size_t> object(const json& j, const Place& at, long parent, std::size_t depth);
  std::optional<std::size_t> plain(const ObjectKeys& keys, const Place& at, long parent,
                                   std::size_t depth);
  // `stamping`: the entry's "add" is the stamp's flag, not a field.
  std::optional<ComponentDesc> component(const json& j, const Place& at, bool stamping);
  void properties(const ObjectKeys& keys, const Place& at, ObjectDesc& o);
  // `v`, the value under `key` when there is one.
  void text(const json* v, std::string_view key, const Place& at, std::string& out);
  void vec3(const json* v, std::string_view key, const Place& at, glm::vec3& out);
  void add_id(const json& id, const Place& at, std::size_t index);
  void children(const ObjectKeys& keys, const Place& at, std::size_t index, std::size_t depth);

  // Template stamping and overrides (template_stamp.cpp).

  std::optional<std::size_t> stamp(const ObjectKeys& keys, const json& name_value, const Place& at,
                                   long parent, std::size_t depth);
  // Past the object limit inside stamps, the fault is the scene's stamp that multiplies: the
  // templates on the way only say how.
  void too_many_objects(const Place& at);
  void inner_overrides(const json& table, const Place& at, const std::string& name,
                       std::size_t scope);
  // The object at "a/b/c" below a stamp's scope: "a" and "b" name templates
  // stamped in turn, "c" an object of the last one.
  std::optional<std::size_t> inner_object(std::string path, std::size_t scope) const;
  void overrides(const json& list, const Place& at, const std::string& name, std::size_t index);
  // The template, read and parsed once per description; null (reported) when
  // it is missing or malformed.
  const Template* template_of(const std::string& name, const Place& at);

  std::filesystem::path content_dir_;
  SceneDescription& out_;
  // Per scope, the step of each id's place: a duplicate names the first.
  std::vector<std::map<std::string, std::size_t, std::less<>>> id_steps_;
  std::map<std::string, Template, std::less<>> templates_;
  std::vector<std::string> stamping_;
  // The objects stamping the templates being stamped, outermost first.
  std::vector<Place> stamp_at_;
  // The scene reached its object limit: nothing more is described.
  bool full_ = false;
  // How deep each described object sits, for children an override adds below it.
  std::vector<std::size_t> depth_of_;
  // The stack `nesting` walks a value with.
  std::vector<std::pair<const json*, std::size_t>> open_;
};

}  // namespace curb::describing
