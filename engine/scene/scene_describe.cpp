/*
 * Walks a parsed scene tree depth first and turns it into flat lists of objects, components and
 * field values, with parents given as indices. Each object is either described in place or handed
 * to the template stamping, and then gets its id and its children, which recurse through the same
 * walk. Problems do not stop the walk: they collect in one list, and only at the end does a
 * non-empty list become an exception. Names and values are held as views and pointers into the
 * JSON trees, so the trees must be stored in the description before the walk begins.
 */
#include "engine/scene/scene_describe.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include "engine/scene/content_limits.h"
#include "engine/scene/json_file.h"
#include "engine/scene/scene_describer.h"

namespace curb {
namespace describing {
namespace {

// The set `object` accepts: a key left out of this list would be reported as unknown even if
// kObjectKeys names it.
constexpr std::initializer_list<K> kEveryObjectKey = {
    K::kId,    K::kName,     K::kTag,        K::kActive,   K::kPosition, K::kRotation,
    K::kScale, K::kChildren, K::kComponents, K::kTemplate, K::kOverrides};

// Levels of arrays and objects in `value`: 0 for a number, 1 for [1, 2]. Walked
// without recursion, on a stack kept from call to call: this is what guards the
// recursive reads of the value that follow.
std::size_t nesting(const json& value, std::vector<std::pair<const json*, std::size_t>>& open) {
  // For [1, [2]] the outer array is taken at level 0 and the inner one at level 1, so the result
  // is 2. Scalars are pushed too, and dropped when popped.
  if (!value.is_structured()) return 0;
  open.assign(1, {&value, 0});
  std::size_t deepest = 0;
  while (!open.empty()) {
    // Copied, not referenced: the pop and the pushes below would leave a reference dangling.
    const auto [at, level] = open.back();
    open.pop_back();
    if (!at->is_structured()) continue;
    deepest = std::max(deepest, level + 1);
    for (const json& inner : *at) open.emplace_back(&inner, level + 1);
  }
  return deepest;
}

}  // namespace

void Describer::scene(const json& root) {
  // The first scope made, so it gets index 0, the scene file's own id table.
  const Place top{&out_.paths, 0, JsonPaths::kTop, new_scope()};
  if (!root.is_object()) return issue(top, "expected an object {\"objects\": [...]}");
  for (const auto& [key, value] : root.items()) {
    if (key != "objects") issue(top.at(key), "unknown key; expected only \"objects\"");
  }
  const json* objects = member(root, "objects");
  const Place list = top.at("objects");
  if (!objects || !objects->is_array()) return issue(list, "expected an array of objects");
  for (std::size_t i = 0; i < objects->size() && !full_; ++i)
    object((*objects)[i], list.at(i), -1, 1);
}

// The three tables grow together, so one scope number indexes them all.
std::size_t Describer::new_scope() {
  out_.scopes.emplace_back();
  out_.stamps.emplace_back();
  id_steps_.emplace_back();
  return out_.scopes.size() - 1;
}

void Describer::issue(const Place& at, std::string message) {
  issues.push_back(SceneIssue{out_.files[at.file], out_.paths.text(at.step), std::move(message)});
}

std::optional<std::size_t> Describer::object(const json& j, const Place& at, long parent,
                                             std::size_t depth) {
  if (full_) return std::nullopt;
  // Roots have depth 1, so an object at exactly kMaxNesting is still described. Stopping here also
  // bounds the recursion through `children`.
  if (depth > kMaxNesting) {
    issue(at, "objects nested deeper than " + std::to_string(kMaxNesting) +
                  " levels (children and stamped templates)");
    return std::nullopt;
  }
  if (!j.is_object()) {
    issue(at, "expected an object");
    return std::nullopt;
  }
  const ObjectKeys keys(j, kEveryObjectKey, [&](const std::string& key) {
    issue(at.at(key),
          "unknown key; expected one of id, name, tag, active, position, "
          "rotation, scale, children, components, template, overrides");
  });
  const json* name = keys[K::kTemplate];
  const auto index = name ? stamp(keys, *name, at, parent, depth) : plain(keys, at, parent, depth);
  // An object that could not be made has no index for an id or a parent link, so its id and
  // children are skipped along with it.
  if (!index) return std::nullopt;
  // The id goes in the scope of the file that wrote this object. Registering it before the
  // children means a child repeating it is the one reported as the duplicate.
  if (const json* id = keys[K::kId]) add_id(*id, at, *index);
  children(keys, at, *index, depth);
  if (!name && keys[K::kOverrides]) {
    issue(at.at("overrides"), "overrides belong to a template stamp");
  }
  return index;
}

std::optional<std::size_t> Describer::plain(const ObjectKeys& keys, const Place& at, long parent,
                                            std::size_t depth) {
  if (out_.objects.size() >= kMaxSceneObjects) {
    // The flag ends the loops in `scene` and `children` and makes `object` return at once, so the
    // walk unwinds without describing more.
    full_ = true;
    too_many_objects(at);
    return std::nullopt;
  }
  const std::size_t index = out_.objects.size();
  out_.objects.push_back(ObjectDesc{});
  // Pushed together with the object, so the same index finds its depth.
  depth_of_.push_back(depth);
  ObjectDesc& o = out_.objects.back();
  o.parent = parent;
  // Inside nested stamps the outermost one is taken, while issues still name the place in `at`.
  o.where = stamp_at_.empty() ? at.origin() : stamp_at_.front().origin();
  if (!keys[K::kName]) issue(at.at("name"), "expected the object's name");
  properties(keys, at, o);
  const json* list = keys[K::kComponents];
  if (!list) return index;
  const Place list_at = at.at("components");
  if (!list->is_array()) {
    issue(list_at, "expected an array of components");
    return index;
  }
  out_.objects[index].components.reserve(list->size());
  for (std::size_t i = 0; i < list->size(); ++i) {
    // A malformed entry is left out, so later components move up: if the second of three is bad,
    // two remain.
    if (auto c = component((*list)[i], list_at.at(i), false)) {
      out_.objects[index].components.push_back(std::move(*c));
    }
  }
  return index;
}

std::optional<ComponentDesc> Describer::component(const json& j, const Place& at, bool stamping) {
  if (!j.is_object()) {
    issue(at, "expected a component {\"type\": \"TypeName\", ...}");
    return std::nullopt;
  }
  const json* type = member(j, "type");
  if (!type || !type->is_string()) {
    issue(at.at("type"), "expected the component's type name");
    return std::nullopt;
  }
  ComponentDesc c;
  c.type = type->get_ref<const std::string&>();
  c.where = at.origin();
  c.fields.reserve(j.size());
  // Iterates the stored object itself, so `key` is the tree's own string and the view kept in
  // FieldValue outlives this loop.
  for (const auto& [key, value] : j.get_ref<const json::object_t&>()) {
    if (key == "type" || (stamping && key == "add")) continue;
    if (key == "enabled") {
      if (!value.is_boolean()) issue(at.at(key), "expected true or false");
      // A value that is not a boolean counts as enabled; the test comes first because get<bool>
      // throws on other types.
      c.enabled = !value.is_boolean() || value.get<bool>();
      continue;
    }
    const Place field = at.at(key);
    if (nesting(value, open_) > kMaxNesting) {
      issue(field, "value nested deeper than " + std::to_string(kMaxNesting) + " levels");
      continue;
    }
    c.fields.push_back(FieldValue{key, &value, field.origin(), at.scope});
  }
  return c;
}

// An absent key arrives as null and leaves the member as it was, such as a scale of 1.
void Describer::properties(const ObjectKeys& keys, const Place& at, ObjectDesc& o) {
  text(keys[K::kName], "name", at, o.name);
  text(keys[K::kTag], "tag", at, o.tag);
  if (const json* active = keys[K::kActive]) {
    if (active->is_boolean()) {
      o.active = active->get<bool>();
    } else {
      issue(at.at("active"), "expected true or false");
    }
  }
  vec3(keys[K::kPosition], "position", at, o.position);
  vec3(keys[K::kRotation], "rotation", at, o.rotation);
  vec3(keys[K::kScale], "scale", at, o.scale);
}

void Describer::text(const json* v, std::string_view key, const Place& at, std::string& out) {
  if (!v) return;
  if (v->is_string() && !v->get_ref<const std::string&>().empty()) {
    out = v->get_ref<const std::string&>();
  } else {
    issue(at.at(key), "expected a non-empty text");
  }
}

void Describer::vec3(const json* v, std::string_view key, const Place& at, glm::vec3& out) {
  if (!v) return;
  // A float cannot hold every double: 1e300 would not convert.
  const auto fits = [](const json& n) {
    return n.is_number() && std::fabs(n.get<double>()) <= std::numeric_limits<float>::max();
  };
  // The size is compared before the elements are read below; whole numbers pass as well, so [0, 1,
  // 2.5] is accepted.
  if (!v->is_array() || v->size() != 3 || !std::all_of(v->begin(), v->end(), fits)) {
    return issue(at.at(key), "expected an array of 3 numbers, each of magnitude at most 3.4e38");
  }
  out = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
}

void Describer::add_id(const json& id, const Place& at, std::size_t index) {
  const Place where = at.at("id");
  // A '/' separates the steps of a reference such as "#car/wheel", so an id holding one could not
  // be told from a path.
  if (!id.is_string() || id.get_ref<const std::string&>().empty() ||
      id.get_ref<const std::string&>().find_first_of(":/") != std::string::npos) {
    return issue(where, "expected an id: a non-empty text without ':' or '/'");
  }
  const std::string& name = id.get_ref<const std::string&>();
  // Looked up per scope, so a template may use an id that the scene uses too.
  auto& steps = id_steps_[at.scope];
  if (auto first = steps.find(name); first != steps.end()) {
    return issue(where, "duplicate id \"" + name +
                            "\"; expected ids unique in the file (first at " +
                            out_.paths.text(first->second) + ")");
  }
  // Reached only by the first holder of an id; a duplicate changes neither table.
  steps[name] = where.step;
  out_.scopes[at.scope][name] = index;
}

void Describer::children(const ObjectKeys& keys, const Place& at, std::size_t index,
                         std::size_t depth) {
  const json* list = keys[K::kChildren];
  if (!list) return;
  const Place list_at = at.at("children");
  if (!list->is_array()) return issue(list_at, "expected an array of objects");
  for (std::size_t i = 0; i < list->size() && !full_; ++i) {
    object((*list)[i], list_at.at(i), static_cast<long>(index), depth + 1);
  }
}

}  // namespace describing

SceneDescription describe_scene(nlohmann::json root, const std::string& file,
                                const std::filesystem::path& content_dir) {
  SceneDescription out;
  out.file = file;
  // Goes in before the walk, since issues look up their file name by index and the scene's is 0.
  out.files.push_back(file);
  // The tree lives on the heap, so pointers into it stay valid when the description is moved or
  // `trees` grows.
  out.trees.push_back(std::make_unique<const nlohmann::json>(std::move(root)));
  describing::Describer describer(content_dir, out);
  describer.scene(*out.trees.front());
  if (!describer.issues.empty()) throw SceneFileError(std::move(describer.issues));
  return out;
}

SceneDescription describe_scene_file(const std::filesystem::path& path, const std::string& file,
                                     const std::filesystem::path& content_dir) {
  return describe_scene(parse_content_json(read_content_text(path, file), file), file, content_dir);
}

}  // namespace curb
