/*
 * Stores the component descriptions built at registration and uses them to call operations by
 * name. Registration goes through add_schema, add_field and add_operation, which refuse a clash
 * before changing anything and name both places. At run time invoke finds the component's schema
 * in the runtime's registry, then the operation in it; delayed calls and bindings end in that same
 * function.
 */
#include "engine/scene/schema.h"

#include <algorithm>

#include "engine/core/runtime.h"

namespace curb {

namespace {

// The scene file's own keys on a component, which no field may shadow.
constexpr std::string_view kComponentKeys[] = {"type", "enabled"};

// This file's path less its place in the repository: the root every
// registration's place is shown from.
std::string_view source_root() {
  // With __FILE__ as "/src/engine/scene/schema.cpp" the root is "/src/". A path that ends
  // differently, such as one with backslashes, gives an empty root, and text() then shows paths
  // whole.
  constexpr std::string_view self = __FILE__;
  constexpr std::string_view tail = "engine/scene/schema.cpp";
  if (!self.ends_with(tail)) return {};
  return self.substr(0, self.size() - tail.size());
}

// Serves fields and operations alike, needing only name and place from Info. The two lists are
// checked separately, so a field and an operation may share a name.
template <class Info>
void refuse_taken(const Schema& schema, const std::vector<Info>& taken, const Info& info,
                  const char* what) {
  for (const Info& earlier : taken) {
    if (earlier.name != info.name) continue;
    throw RegistryError(schema.type_name + " " + what + " \"" + info.name +
                        "\" registered twice: at " + earlier.place.text() + " and at " +
                        info.place.text());
  }
}

}  // namespace

std::string SourcePlace::text() const {
  std::string_view path = file;
  const std::string_view root = source_root();
  if (!root.empty() && path.starts_with(root)) path.remove_prefix(root.size());
  return std::string(path) + ":" + std::to_string(line);
}

void Schema::add_field(FieldInfo info) {
  for (std::string_view key : kComponentKeys) {
    if (info.name != key) continue;
    throw RegistryError(type_name + " field \"" + info.name + "\" at " + info.place.text() +
                        " takes the name of the scene file's own component key \"" +
                        std::string(key) + "\"");
  }
  refuse_taken(*this, fields, info, "field");
  fields.push_back(std::move(info));
}

void Schema::add_operation(OperationInfo info) {
  refuse_taken(*this, operations, info, "operation");
  operations.push_back(std::move(info));
}

// The returned reference stays good as more types are added, because each Schema has its own heap
// allocation; SchemaBuilder keeps it to add fields and operations.
Schema& SchemaRegistry::add_schema(std::unique_ptr<Schema> schema) {
  if (const Schema* earlier = find(schema->type_name)) {
    throw RegistryError("component type \"" + schema->type_name + "\" registered twice: at " +
                        earlier->place.text() + " and at " + schema->place.text());
  }
  schemas_.push_back(std::move(schema));
  // The key views type_name inside the stored Schema, so the schema must be in place first and its
  // type_name must not change afterwards.
  by_name_.emplace(schemas_.back()->type_name, schemas_.back().get());
  return *schemas_.back();
}

// The pointer leads into the fields vector, so a later add_field may invalidate it.
const FieldInfo* Schema::field(std::string_view name) const {
  auto it = std::find_if(fields.begin(), fields.end(), [&](auto& f) { return f.name == name; });
  return it == fields.end() ? nullptr : &*it;
}

const OperationInfo* Schema::operation(std::string_view name) const {
  auto it =
      std::find_if(operations.begin(), operations.end(), [&](auto& o) { return o.name == name; });
  return it == operations.end() ? nullptr : &*it;
}

const Schema* SchemaRegistry::find(std::string_view type_name) const {
  const auto it = by_name_.find(type_name);
  return it == by_name_.end() ? nullptr : it->second;
}

const Schema& SchemaRegistry::of(const Component& component) const {
  if (const Schema* s = find(component.type_name())) return *s;
  throw Fault("no schema for component type " + std::string(component.type_name()));
}

// Creates an empty registry if the runtime has none, so registration and lookup may come in either
// order without a null check.
SchemaRegistry& schemas(Runtime& runtime) {
  if (auto* registry = runtime.find_service<SchemaRegistry>()) return *registry;
  return runtime.provide(std::make_unique<SchemaRegistry>());
}

nlohmann::json invoke(Component& component, std::string_view name, const OpArg& arg) {
  const Schema& schema = schemas(component.runtime()).of(component);
  const OperationInfo* op = schema.operation(name);
  if (!op) throw Fault(schema.type_name + " has no operation " + std::string(name));
  return op->invoke(component, arg);
}

void call_later(Component& component, std::string_view name, double delay) {
  const Schema& schema = schemas(component.runtime()).of(component);
  // Checked now so that a wrong name fails at the caller, not when the delay has run out.
  if (!schema.operation(name)) {
    throw Fault(schema.type_name + " has no operation " + std::string(name));
  }
  // The lambda runs after this call has returned, so it holds a Ref and its own copy of the name;
  // the string behind the view may be gone by then. The operation's result is dropped.
  Ref<Component> target(component);
  std::string op(name);
  component.runtime().call_later(
      component, delay, [target, op] { invoke(*target, op); }, op);
}

void run_binding(Runtime& runtime, const Binding& binding, const char* what) {
  const Component* target = binding.target.get_if();
  // The target is dereferenced inside the lambda, so an exception from that step falls under the
  // guard just like one from the operation.
  runtime.guard(target, what, [&] { invoke(*binding.target, binding.call, binding.arg); });
}

std::string reference_path(const SceneObject* object) {
  return object ? object->path() : "";
}

// Gives the object's path, a colon and the type, as in "/A/B:Type"; null gives an empty text.
std::string reference_path(const Component* component) {
  if (!component) return "";
  return component->object().path() + ":" + std::string(component->type_name());
}

OpArg read_op_arg(const nlohmann::json& j) {
  if (j.is_null()) return {};
  if (j.is_string()) return j.get<std::string>();
  // Must come before is_number, which is true for integers too: 3 becomes an int and 3.0 a float.
  // An operation taking a float still accepts the int, as take_arg converts it.
  if (j.is_number_integer()) return read_number<int>(j);
  if (j.is_number()) return read_number<float>(j);
  throw SchemaError("", "expected a text, an integer or a number");
}

// Reverses read_op_arg: an argument holding none of the three types becomes JSON null, which reads
// back as no argument.
nlohmann::json write_op_arg(const OpArg& arg) {
  if (auto* s = std::get_if<std::string>(&arg)) return *s;
  if (auto* i = std::get_if<int>(&arg)) return *i;
  if (auto* f = std::get_if<float>(&arg)) return *f;
  return nullptr;
}

}  // namespace curb
