#include "engine/scene/scene_describe.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/content_limits.h"
#include "engine/scene/json_file.h"
#include "engine/scene/scene_issue.h"

namespace curb {
namespace {

using nlohmann::json;

// The keys of an object in a scene file, in the order of ObjectKeys::Key.
constexpr std::string_view kObjectKeys[] = {"id",         "name",     "tag",      "active",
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
constexpr std::initializer_list<K> kEveryObjectKey = {
    K::kId,    K::kName,     K::kTag,        K::kActive,   K::kPosition, K::kRotation,
    K::kScale, K::kChildren, K::kComponents, K::kTemplate, K::kOverrides};
constexpr std::initializer_list<K> kInnerOverrideKeys = {K::kName,       K::kTag,      K::kActive,
                                                         K::kPosition,   K::kRotation, K::kScale,
                                                         K::kComponents, K::kChildren};

// The value under `key` of an object, or null: one lookup where `contains`
// and `[]` would take two.
const json* member(const json& j, std::string_view key) {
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

// Levels of arrays and objects in `value`: 0 for a number, 1 for [1, 2]. Walked
// without recursion, on a stack kept from call to call: this is what guards the
// recursive reads of the value that follow.
std::size_t nesting(const json& value, std::vector<std::pair<const json*, std::size_t>>& open) {
  if (!value.is_structured()) return 0;
  open.assign(1, {&value, 0});
  std::size_t deepest = 0;
  while (!open.empty()) {
    const auto [at, level] = open.back();
    open.pop_back();
    if (!at->is_structured()) continue;
    deepest = std::max(deepest, level + 1);
    for (const json& inner : *at) open.emplace_back(&inner, level + 1);
  }
  return deepest;
}

bool valid_template_name(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ' ';
  });
}

// Templates: an object {"template": "car", ...} stamps templates/car.json, one
// object tree in the scene format whose ids are its own. What the stamping
// object may add, kept simple on purpose:
// - "id" names the stamped root in the stamping file;
// - "name", "tag", "active", "position", "rotation", "scale" replace the
//   template root's values;
// - each "components" entry {"type": "X", field: value, "enabled": b} goes into
//   the template root's first component of type X: the fields it names replace
//   the template's values (whole values, no deep merge); a type the root does
//   not have is an error, unless the entry says "add": true;
// - "children" are added after the template's own children;
// - "overrides" reaches below the root: {"wheel": {"position": [...],
//   "components": [...], "children": [...]}} changes the template's object with
//   id "wheel" by the same rules ("car/wheel" for an object of a template the
//   template stamps).
// Values written in the stamping file resolve "#id" in the stamping file, and
// "#stamp/id" names the object with id "id" inside the template stamped with id
// "stamp".
class Describer {
 public:
  Describer(const std::filesystem::path& content_dir, SceneDescription& out)
      : content_dir_(content_dir), out_(out) {}

  void scene(const json& root) {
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

  std::vector<SceneIssue> issues;

 private:
  // A template read for this description: its tree and its index in `files`.
  struct Template {
    const json* tree = nullptr;
    std::size_t file = 0;
  };

  std::size_t new_scope() {
    out_.scopes.emplace_back();
    out_.stamps.emplace_back();
    id_steps_.emplace_back();
    return out_.scopes.size() - 1;
  }

  void issue(const Place& at, std::string message) {
    issues.push_back(SceneIssue{out_.files[at.file], out_.paths.text(at.step), std::move(message)});
  }

  // `depth` counts the objects from the scene root down to this one.
  std::optional<std::size_t> object(const json& j, const Place& at, long parent,
                                    std::size_t depth) {
    if (full_) return std::nullopt;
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
    const auto index =
        name ? stamp(keys, *name, at, parent, depth) : plain(keys, at, parent, depth);
    if (!index) return std::nullopt;
    if (const json* id = keys[K::kId]) add_id(*id, at, *index);
    children(keys, at, *index, depth);
    if (!name && keys[K::kOverrides]) {
      issue(at.at("overrides"), "overrides belong to a template stamp");
    }
    return index;
  }

  std::optional<std::size_t> plain(const ObjectKeys& keys, const Place& at, long parent,
                                   std::size_t depth) {
    if (out_.objects.size() >= kMaxSceneObjects) {
      full_ = true;
      too_many_objects(at);
      return std::nullopt;
    }
    const std::size_t index = out_.objects.size();
    out_.objects.push_back(ObjectDesc{});
    depth_of_.push_back(depth);
    ObjectDesc& o = out_.objects.back();
    o.parent = parent;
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
      if (auto c = component((*list)[i], list_at.at(i), false)) {
        out_.objects[index].components.push_back(std::move(*c));
      }
    }
    return index;
  }

  // Past the object limit inside stamps, the fault is the scene's stamp that multiplies: the
  // templates on the way only say how.
  void too_many_objects(const Place& at) {
    std::string message = "more than " + std::to_string(kMaxSceneObjects) + " objects in one scene";
    if (stamp_at_.empty()) return issue(at, message);
    message += " (templates stamping templates multiply them: stamped here through";
    for (const std::string& name : stamping_) message += " \"" + name + "\"";
    issue(stamp_at_.front().at("template"), message + ")");
  }

  std::optional<std::size_t> stamp(const ObjectKeys& keys, const json& name_value, const Place& at,
                                   long parent, std::size_t depth) {
    const Place where = at.at("template");
    if (!name_value.is_string() || !valid_template_name(name_value.get_ref<const std::string&>())) {
      issue(where, "expected a template name (letters, digits, space, _ and -)");
      return std::nullopt;
    }
    const std::string& name = name_value.get_ref<const std::string&>();
    if (std::find(stamping_.begin(), stamping_.end(), name) != stamping_.end()) {
      issue(where, "template \"" + name + "\" stamps itself");
      return std::nullopt;
    }
    if (stamping_.size() >= kMaxNesting) {
      issue(where, "templates stamped inside each other deeper than " +
                       std::to_string(kMaxNesting) + " levels");
      return std::nullopt;
    }
    const Template* read = template_of(name, where);
    if (!read) return std::nullopt;
    stamping_.push_back(name);
    stamp_at_.push_back(at);
    const std::size_t inner = new_scope();
    const auto index =
        object(*read->tree, Place{&out_.paths, read->file, JsonPaths::kTop, inner}, parent, depth);
    stamping_.pop_back();
    stamp_at_.pop_back();
    if (!index) return std::nullopt;
    properties(keys, at, out_.objects[*index]);
    if (const json* list = keys[K::kComponents]) {
      overrides(*list, at.at("components"), name, *index);
    }
    if (const json* table = keys[K::kOverrides]) {
      inner_overrides(*table, at.at("overrides"), name, inner);
    }
    if (const json* id = keys[K::kId]; id && id->is_string()) {
      out_.stamps[at.scope][id->get<std::string>()] = inner;
    }
    return index;
  }

  void inner_overrides(const json& table, const Place& at, const std::string& name,
                       std::size_t scope) {
    if (!table.is_object()) {
      return issue(at, "expected an object {\"id\": {\"position\": ..., \"components\": [...]}}");
    }
    for (const auto& [path, change] : table.items()) {
      const Place here = at.at(path);
      const auto index = inner_object(path, scope);
      if (!index) {
        issue(here, "template \"" + name + "\" has no object with id \"" + path + "\"");
        continue;
      }
      if (!change.is_object()) {
        issue(here, "expected an object of changes");
        continue;
      }
      const ObjectKeys keys(change, kInnerOverrideKeys, [&](const std::string& key) {
        issue(here.at(key),
              "unknown key; expected one of name, tag, active, position, rotation, scale, "
              "components, children");
      });
      properties(keys, here, out_.objects[*index]);
      if (const json* list = keys[K::kComponents]) {
        overrides(*list, here.at("components"), name, *index);
      }
      children(keys, here, *index, depth_of_.at(*index));
    }
  }

  // The object at "a/b/c" below a stamp's scope: "a" and "b" name templates
  // stamped in turn, "c" an object of the last one.
  std::optional<std::size_t> inner_object(std::string path, std::size_t scope) const {
    for (auto slash = path.find('/'); slash != std::string::npos; slash = path.find('/')) {
      auto into = out_.stamps[scope].find(path.substr(0, slash));
      if (into == out_.stamps[scope].end()) return std::nullopt;
      scope = into->second;
      path = path.substr(slash + 1);
    }
    auto it = out_.scopes[scope].find(path);
    if (it == out_.scopes[scope].end()) return std::nullopt;
    return it->second;
  }

  void overrides(const json& list, const Place& at, const std::string& name, std::size_t index) {
    if (!list.is_array()) return issue(at, "expected an array of component overrides");
    for (std::size_t i = 0; i < list.size(); ++i) {
      // {"type": "X", "add": true, ...} gives the object a component its
      // template does not have.
      const json& entry = list[i];
      const Place entry_at = at.at(i);
      const json* add_flag = entry.is_object() ? member(entry, "add") : nullptr;
      if (add_flag && !add_flag->is_boolean()) {
        issue(entry_at.at("add"), "expected true or false");
        continue;
      }
      const bool add = add_flag && add_flag->get<bool>();
      auto change = component(entry, entry_at, true);
      if (!change) continue;
      auto& components = out_.objects[index].components;
      if (add) {
        components.push_back(std::move(*change));
        continue;
      }
      auto target = std::find_if(components.begin(), components.end(),
                                 [&](const ComponentDesc& c) { return c.type == change->type; });
      if (target == components.end()) {
        issue(entry_at.at("type"), "template \"" + name + "\" has no " + std::string(change->type) +
                                       " component to override");
        continue;
      }
      if (member(entry, "enabled")) target->enabled = change->enabled;
      for (const FieldValue& f : change->fields) {
        auto same = std::find_if(target->fields.begin(), target->fields.end(),
                                 [&](const FieldValue& t) { return t.name == f.name; });
        if (same == target->fields.end()) {
          target->fields.push_back(f);
        } else {
          *same = f;
        }
      }
    }
  }

  // `stamping`: the entry's "add" is the stamp's flag, not a field.
  std::optional<ComponentDesc> component(const json& j, const Place& at, bool stamping) {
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
    for (const auto& [key, value] : j.get_ref<const json::object_t&>()) {
      if (key == "type" || (stamping && key == "add")) continue;
      if (key == "enabled") {
        if (!value.is_boolean()) issue(at.at(key), "expected true or false");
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

  void properties(const ObjectKeys& keys, const Place& at, ObjectDesc& o) {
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

  // `v`, the value under `key` when there is one.
  void text(const json* v, std::string_view key, const Place& at, std::string& out) {
    if (!v) return;
    if (v->is_string() && !v->get_ref<const std::string&>().empty()) {
      out = v->get_ref<const std::string&>();
    } else {
      issue(at.at(key), "expected a non-empty text");
    }
  }

  void vec3(const json* v, std::string_view key, const Place& at, glm::vec3& out) {
    if (!v) return;
    // A float cannot hold every double: 1e300 would not convert.
    const auto fits = [](const json& n) {
      return n.is_number() && std::fabs(n.get<double>()) <= std::numeric_limits<float>::max();
    };
    if (!v->is_array() || v->size() != 3 || !std::all_of(v->begin(), v->end(), fits)) {
      return issue(at.at(key), "expected an array of 3 numbers, each of magnitude at most 3.4e38");
    }
    out = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
  }

  void add_id(const json& id, const Place& at, std::size_t index) {
    const Place where = at.at("id");
    if (!id.is_string() || id.get_ref<const std::string&>().empty() ||
        id.get_ref<const std::string&>().find_first_of(":/") != std::string::npos) {
      return issue(where, "expected an id: a non-empty text without ':' or '/'");
    }
    const std::string& name = id.get_ref<const std::string&>();
    auto& steps = id_steps_[at.scope];
    if (auto first = steps.find(name); first != steps.end()) {
      return issue(where, "duplicate id \"" + name +
                              "\"; expected ids unique in the file (first at " +
                              out_.paths.text(first->second) + ")");
    }
    steps[name] = where.step;
    out_.scopes[at.scope][name] = index;
  }

  void children(const ObjectKeys& keys, const Place& at, std::size_t index, std::size_t depth) {
    const json* list = keys[K::kChildren];
    if (!list) return;
    const Place list_at = at.at("children");
    if (!list->is_array()) return issue(list_at, "expected an array of objects");
    for (std::size_t i = 0; i < list->size() && !full_; ++i) {
      object((*list)[i], list_at.at(i), static_cast<long>(index), depth + 1);
    }
  }

  static std::string template_file(const std::string& name) {
    return "templates/" + name + ".json";
  }

  // The template, read and parsed once per description; null (reported) when
  // it is missing or malformed.
  const Template* template_of(const std::string& name, const Place& at) {
    if (auto known = templates_.find(name); known != templates_.end()) {
      return known->second.tree ? &known->second : nullptr;
    }
    Template& slot = templates_[name];
    const std::string file = template_file(name);
    const std::filesystem::path path = content_dir_ / file;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
      issue(at, "missing template \"" + name + "\": expected the file " + file);
      return nullptr;
    }
    try {
      std::string text = read_content_text(path, file);
      out_.trees.push_back(std::make_unique<const json>(parse_content_json(text, file)));
      slot = {out_.trees.back().get(), out_.files.size()};
      out_.files.push_back(file);
      out_.sources.push_back(SourceFile{file, std::move(text)});
    } catch (const SceneFileError& e) {
      issues.insert(issues.end(), e.issues().begin(), e.issues().end());
      return nullptr;
    }
    return &slot;
  }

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

}  // namespace

SceneDescription describe_scene(json root, const std::string& file,
                                const std::filesystem::path& content_dir) {
  SceneDescription out;
  out.file = file;
  out.files.push_back(file);
  out.trees.push_back(std::make_unique<const json>(std::move(root)));
  Describer describer(content_dir, out);
  describer.scene(*out.trees.front());
  if (!describer.issues.empty()) throw SceneFileError(std::move(describer.issues));
  return out;
}

SceneDescription describe_scene_file(const std::filesystem::path& path, const std::string& file,
                                     const std::filesystem::path& content_dir) {
  return describe_scene(parse_content_json(read_content_text(path, file), file), file, content_dir);
}

}  // namespace curb
