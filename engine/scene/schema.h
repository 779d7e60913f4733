#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/scene/binding.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/load_limit.h"

namespace curb {

// Where a registration was written: the file and line of the call.
struct SourcePlace {
  const char* file = "";
  int line = 0;

  static constexpr SourcePlace here(const char* file = __builtin_FILE(),
                                    int line = __builtin_LINE()) {
    return {file, line};
  }
  // "game/mission/register.cpp:12", from the repository's root.
  std::string text() const;
};

// A mistake in a registration: a type, field or operation registered twice, or
// a field named after one of the scene file's own keys. Found at start-up.
class RegistryError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

struct FieldInfo {
  std::string name;
  std::string kind;
  // Sets the field from JSON; throws SchemaError naming what was expected.
  std::function<void(Component&, const nlohmann::json&, const RefResolver&)> read;
  // The field as JSON: references as object paths ("/A/B" or "/A/B:Type"), or null.
  std::function<nlohmann::json(const Component&)> write;
  // Copies the field from `src` to `dst`, references into a copied subtree remapped.
  std::function<void(const Component& src, Component& dst, const RefRemap&)> copy;
  SourcePlace place;
};

struct OperationInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  // Calls the operation (a routine is started on the component); the result
  // as JSON, null for none. Throws a Fault for a missing or wrong argument.
  std::function<nlohmann::json(Component&, const OpArg&)> invoke;
  SourcePlace place;
};

// A component type's one description: its name, how to make one, its fields and
// its operations. It drives scene loading, cloning, validation, bindings, calls
// by name and the console.
struct Schema {
  std::string type_name;
  std::function<Component&(SceneObject&)> create;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  SourcePlace place;

  const FieldInfo* field(std::string_view name) const;
  const OperationInfo* operation(std::string_view name) const;
  // Adds them; a RegistryError for a name taken or one of the scene file's keys.
  void add_field(FieldInfo info);
  void add_operation(OperationInfo info);
};

template <class T>
class SchemaBuilder {
 public:
  explicit SchemaBuilder(Schema& schema) : schema_(schema) {}

  template <class M, class C>
  SchemaBuilder& field(std::string name, M C::*member, SourcePlace place = SourcePlace::here()) {
    static_assert(std::is_base_of_v<C, T>, "the field must belong to the component");
    schema_.add_field(
        FieldInfo{std::move(name), FieldCodec<M>::kind(),
                  [member](Component& c, const nlohmann::json& j, const RefResolver& r) {
                    FieldCodec<M>::read(static_cast<T&>(c).*member, j, r);
                  },
                  [member](const Component& c) {
                    return FieldCodec<M>::write(static_cast<const T&>(c).*member);
                  },
                  [member](const Component& src, Component& dst, const RefRemap& remap) {
                    static_cast<T&>(dst).*member =
                        FieldCodec<M>::remap(static_cast<const T&>(src).*member, remap);
                  },
                  place});
    return *this;
  }

  template <class R, class C>
  SchemaBuilder& op(std::string name, R (C::*fn)(), SourcePlace place = SourcePlace::here()) {
    static_assert(std::is_base_of_v<C, T>, "the operation must belong to the component");
    schema_.add_operation(OperationInfo{std::move(name), ArgKind::None,
                                        [fn](Component& c, const OpArg&) {
                                          return finish<R>(
                                              c, [&] { return (static_cast<T&>(c).*fn)(); });
                                        },
                                        place});
    return *this;
  }

  template <class R, class C, class A>
  SchemaBuilder& op(std::string name, R (C::*fn)(A), SourcePlace place = SourcePlace::here()) {
    static_assert(std::is_base_of_v<C, T>, "the operation must belong to the component");
    using Arg = std::remove_cvref_t<A>;
    schema_.add_operation(OperationInfo{name, arg_kind<Arg>(),
                                        [fn, name](Component& c, const OpArg& arg) {
                                          const Arg value = take_arg<Arg>(arg, name);
                                          return finish<R>(
                                              c, [&] { return (static_cast<T&>(c).*fn)(value); });
                                        },
                                        place});
    return *this;
  }

 private:
  template <class Arg>
  static constexpr ArgKind arg_kind() {
    if constexpr (std::is_same_v<Arg, std::string>) return ArgKind::Text;
    if constexpr (std::is_integral_v<Arg>) return ArgKind::Int;
    if constexpr (std::is_floating_point_v<Arg>) return ArgKind::Float;
    static_assert(std::is_same_v<Arg, std::string> || std::is_arithmetic_v<Arg>,
                  "operations take a text, an integer or a float");
    return ArgKind::None;
  }

  template <class Arg>
  static Arg take_arg(const OpArg& arg, const std::string& name) {
    if constexpr (std::is_same_v<Arg, std::string>) {
      if (auto* s = std::get_if<std::string>(&arg)) return *s;
      throw Fault("operation " + name + " takes a text");
    } else {
      if (auto* i = std::get_if<int>(&arg)) return static_cast<Arg>(*i);
      if constexpr (std::is_floating_point_v<Arg>) {
        if (auto* f = std::get_if<float>(&arg)) return static_cast<Arg>(*f);
        throw Fault("operation " + name + " takes a number");
      }
      throw Fault("operation " + name + " takes an integer");
    }
  }

  template <class R, class F>
  static nlohmann::json finish(Component& c, F&& call) {
    if constexpr (std::is_same_v<R, void>) {
      call();
      return nullptr;
    } else if constexpr (std::is_same_v<R, Routine>) {
      c.start_routine(call());
      return nullptr;
    } else {
      return nlohmann::json(call());
    }
  }

  Schema& schema_;
};

// Every component type the game knows, by its type name. One per runtime, as a
// service.
class SchemaRegistry {
 public:
  // A RegistryError when the type name is registered already.
  template <class T>
  SchemaBuilder<T> add(SourcePlace place = SourcePlace::here()) {
    auto schema = std::make_unique<Schema>();
    schema->type_name = T::kTypeName;
    schema->create = [](SceneObject& o) -> Component& { return o.add<T>(); };
    schema->place = place;
    return SchemaBuilder<T>(add_schema(std::move(schema)));
  }
  const Schema* find(std::string_view type_name) const;
  // A limit on what one scene may ask at load of the piece registering it.
  void add_load_limit(LoadLimit limit) { load_limits_.push_back(std::move(limit)); }
  const std::vector<LoadLimit>& load_limits() const { return load_limits_; }
  // The schema of a live component; a Fault when its type was never registered.
  const Schema& of(const Component& component) const;

 private:
  Schema& add_schema(std::unique_ptr<Schema> schema);
  std::vector<std::unique_ptr<Schema>> schemas_;
  // By type name: a scene build looks up every component it makes. The keys
  // view the names of the schemas above.
  std::unordered_map<std::string_view, const Schema*> by_name_;
  std::vector<LoadLimit> load_limits_;
};

// The runtime's registry, made on first use.
SchemaRegistry& schemas(Runtime& runtime);

// Calls operation `name` of `component` now; a Fault for an unknown one.
nlohmann::json invoke(Component& component, std::string_view name, const OpArg& arg = {});
// Calls it after `delay` seconds of game time (end of that frame); an unknown
// name is a Fault at once.
void call_later(Component& component, std::string_view name, double delay);

// Runs a binding under the runtime's fault guard (logged, never thrown).
void run_binding(Runtime& runtime, const Binding& binding, const char* what);

}  // namespace curb
