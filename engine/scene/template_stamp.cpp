#include "engine/scene/scene_describer.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <system_error>
#include <utility>

#include "engine/scene/content_limits.h"
#include "engine/scene/json_file.h"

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

namespace curb::describing {
namespace {

constexpr std::initializer_list<K> kInnerOverrideKeys = {K::kName,       K::kTag,      K::kActive,
                                                         K::kPosition,   K::kRotation, K::kScale,
                                                         K::kComponents, K::kChildren};

bool valid_template_name(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ' ';
  });
}

std::string template_file(const std::string& name) {
  return "templates/" + name + ".json";
}

}  // namespace

std::optional<std::size_t> Describer::stamp(const ObjectKeys& keys, const json& name_value,
                                            const Place& at, long parent, std::size_t depth) {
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
    issue(where, "templates stamped inside each other deeper than " + std::to_string(kMaxNesting) +
                     " levels");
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

void Describer::too_many_objects(const Place& at) {
  std::string message = "more than " + std::to_string(kMaxSceneObjects) + " objects in one scene";
  if (stamp_at_.empty()) return issue(at, message);
  message += " (templates stamping templates multiply them: stamped here through";
  for (const std::string& name : stamping_) message += " \"" + name + "\"";
  issue(stamp_at_.front().at("template"), message + ")");
}

void Describer::inner_overrides(const json& table, const Place& at, const std::string& name,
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

std::optional<std::size_t> Describer::inner_object(std::string path, std::size_t scope) const {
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

void Describer::overrides(const json& list, const Place& at, const std::string& name,
                          std::size_t index) {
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

const Describer::Template* Describer::template_of(const std::string& name, const Place& at) {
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

}  // namespace curb::describing
