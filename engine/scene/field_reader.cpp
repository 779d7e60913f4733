/*
 * Writes described field values into components and collects what goes wrong as issues, so one bad
 * field does not hide the next. Each value is matched by name to its schema's field and read with
 * the resolver set to the scope the value was written in; bindings are then checked against the
 * operations of their target. The resolver throws its errors without a place, and the reader
 * catches them and adds the file and path.
 */
#include "engine/scene/field_reader.h"

namespace curb {
namespace {

using nlohmann::json;

std::string names_of(const std::vector<FieldInfo>& fields) {
  std::string names;
  for (const auto& f : fields) names += (names.empty() ? "" : ", ") + f.name;
  return names.empty() ? "none" : names;
}

bool arg_fits(ArgKind kind, const OpArg& arg) {
  switch (kind) {
    case ArgKind::None:
      return std::holds_alternative<std::monostate>(arg);
    case ArgKind::Text:
      return std::holds_alternative<std::string>(arg);
    case ArgKind::Int:
      return std::holds_alternative<int>(arg);
    case ArgKind::Float:
      // An int counts as a number too, so 2 suits a Float operation, while the Int case above
      // takes no float.
      return std::holds_alternative<int>(arg) || std::holds_alternative<float>(arg);
  }
  return false;
}

const char* arg_wanted(ArgKind kind) {
  switch (kind) {
    case ArgKind::None:
      return "no argument";
    case ArgKind::Text:
      return "a text argument";
    case ArgKind::Int:
      return "an integer argument";
    case ArgKind::Float:
      return "a number argument";
  }
  return "";
}

}  // namespace

SceneObject* IdResolver::object(const std::string& ref) const {
  // The size test comes first because front() must not be called on an empty string; it also
  // refuses a bare "#".
  if (ref.size() < 2 || ref.front() != '#') {
    throw SchemaError("", "expected a reference \"#id\", not \"" + ref + "\"");
  }
  // "#stamp/inner" walks into the ids of a template stamped with id "stamp".
  std::size_t scope = scope_;
  std::string rest = ref.substr(1);
  // For "#car/wheel/bolt" the loop enters the scope stamped as "car", then the one stamped as
  // "wheel" inside it, and leaves "bolt" to be looked up below.
  for (auto slash = rest.find('/'); slash != std::string::npos; slash = rest.find('/')) {
    const std::string stamp = rest.substr(0, slash);
    const auto* stamps = scope < description_.stamps.size() ? &description_.stamps[scope] : nullptr;
    if (!stamps || !stamps->contains(stamp)) {
      throw SchemaError("", "dangling reference \"" + ref + "\": \"" + stamp +
                                "\" is not the id of a stamped template");
    }
    scope = stamps->at(stamp);
    rest = rest.substr(slash + 1);
  }
  const auto& ids = description_.scopes.at(scope);
  auto it = ids.find(rest);
  if (it == ids.end()) {
    throw SchemaError(
        "", "dangling reference \"" + ref + "\": expected the id of an object in the same file");
  }
  return object_at_(it->second);
}

Component* IdResolver::component(const std::string& ref) const {
  const auto colon = ref.find(':');
  if (colon == std::string::npos) {
    throw SchemaError("", "expected a component reference \"#id:Type\", not \"" + ref + "\"");
  }
  // "#door:Hinge" splits into "#door" and "Hinge". The first colon is enough, since describing a
  // scene refuses ids that contain one.
  const std::string type = ref.substr(colon + 1);
  Component* found = object(ref.substr(0, colon))->get(type);
  if (!found) throw SchemaError("", "\"" + ref + "\": that object has no " + type + " component");
  return found;
}

void FieldReader::read(const Schema& schema, Component& c, const ComponentDesc& desc) {
  for (const FieldValue& f : desc.fields) read(schema, c, f);
}

void FieldReader::unknown_type(const ComponentDesc& desc) {
  issue(desc.where, "/type", "unknown component type \"" + std::string(desc.type) + "\"");
}

void FieldReader::read(const Schema& schema, Component& c, const FieldValue& f) {
  const FieldInfo* info = schema.field(f.name);
  if (!info) {
    issue(f.where, "",
          "unknown field \"" + std::string(f.name) + "\" of " + schema.type_name +
              "; expected one of: " + names_of(schema.fields));
    return;
  }
  // Set anew for each field, because one component can mix values from a template and from the
  // file that stamps it, and the same "#id" may name different objects there. check_binding relies
  // on this scope as well.
  resolver_.set_scope(f.scope);
  try {
    info->read(c, *f.value, resolver_);
  } catch (const SchemaError& e) {
    issue(f.where, e.where(), e.expected());
    // check_binding takes "target" and "call" without testing for them, so a value that failed to
    // read must not reach it.
    return;
  }
  if (info->kind == "binding") check_binding(*f.value, f.where, "");
  if (info->kind == "list of binding") {
    for (std::size_t i = 0; i < f.value->size(); ++i) {
      // A bad operation in the second binding of a list is reported at the field's path followed
      // by "/1/call".
      check_binding((*f.value)[i], f.where, json_path("", i));
    }
  }
}

// A binding read fine; its operation must also exist on the target and take
// the argument given, or every tap of that button would fault.
void FieldReader::check_binding(const json& binding, const Origin& where, const std::string& path) {
  Ref<Component> target;
  FieldCodec<Ref<Component>>::read(target, binding["target"], resolver_);
  // Without a target there is no schema to look the operation up in.
  if (!target) return;
  const Schema& schema = registry_.of(*target);
  const std::string call = binding["call"].get<std::string>();
  const OperationInfo* op = schema.operation(call);
  if (!op) {
    issue(where, json_path(path, "call"), schema.type_name + " has no operation \"" + call + "\"");
    return;
  }
  const OpArg arg = binding.contains("arg") ? read_op_arg(binding["arg"]) : OpArg{};
  if (!arg_fits(op->arg, arg)) {
    issue(where, json_path(path, "arg"), call + " takes " + arg_wanted(op->arg));
  }
}

void FieldReader::issue(const Origin& where, const std::string& below, std::string message) {
  issues_.push_back(SceneIssue{description_.file_of(where), description_.path_of(where) + below,
                               std::move(message)});
}

}  // namespace curb
