/*
 * Converts component fields between C++ values and JSON, with one FieldCodec specialisation per
 * type. Each has the same four functions: kind() names the type, read() checks the JSON and fills
 * the value, write() makes JSON again, and remap() copies the value for a duplicated subtree.
 * Codecs for lists and bindings call the codecs of what they hold, and failures travel up as
 * SchemaError, gaining their place in the JSON on the way. References go through a RefResolver
 * when read and a RefRemap when copied.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/scene/binding.h"

namespace curb {

// A field value that does not fit: `where` is the JSON path below the field
// ("" for the field itself, "/2" for an element), `expected` says what fits.
class SchemaError : public std::runtime_error {
 public:
  // The base class is built first, so the message is put together before the two strings are moved
  // from. With "/2" and "expected a number" it reads "/2: expected a number"; an empty place
  // leaves out the prefix.
  SchemaError(std::string where, std::string expected)
      : std::runtime_error(where.empty() ? expected : where + ": " + expected),
        where_(std::move(where)),
        expected_(std::move(expected)) {}
  const std::string& where() const { return where_; }
  const std::string& expected() const { return expected_; }

 private:
  std::string where_;
  std::string expected_;
};

// Turns reference values ("#id", "#id:Type" in files; targets in the console)
// into live objects. Throws SchemaError for a dangling one.
class RefResolver {
 public:
  // An implementation throws for a reference it cannot find, yet the component codec below also
  // copes with a null result.
  virtual ~RefResolver() = default;
  virtual SceneObject* object(const std::string& ref) const = 0;
  virtual Component* component(const std::string& ref) const = 0;
};

// Where references point after copying a subtree: into the copy for targets
// inside the original, unchanged for the rest.
struct RefRemap {
  // Both maps go from original to copy. They have to be filled for the whole subtree before fields
  // are remapped, or a reference to an object not yet entered would go on pointing at the
  // original.
  std::unordered_map<const SceneObject*, SceneObject*> objects;
  std::unordered_map<const Component*, Component*> components;

  template <class T>
  Ref<T> map(const Ref<T>& ref) const {
    T* target = ref.get_if();
    // An empty reference has nothing to look up and is passed on as it is.
    if (!target) return ref;
    if constexpr (std::is_same_v<T, SceneObject>) {
      auto it = objects.find(target);
      return it == objects.end() ? ref : Ref<T>(it->second);
    } else {
      auto it = components.find(target);
      // The map holds plain Component pointers, so the copy is cast back to the field's own type.
      return it == components.end() ? ref : Ref<T>(dynamic_cast<T*>(it->second));
    }
  }
};

std::string reference_path(const SceneObject* object);
std::string reference_path(const Component* component);
OpArg read_op_arg(const nlohmann::json& j);
nlohmann::json write_op_arg(const OpArg& arg);

// How one C++ field type reads from, writes to and copies as JSON. Whether a
// read fails, and how, depends only on the JSON and on what its references
// resolve to, never on the value read into: a scene's check reads every field
// into one stand-in of its type (scene_check.cpp).
template <class T>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
  static const char* kind() { return "bool"; }
  static void read(bool& v, const nlohmann::json& j, const RefResolver&) {
    if (!j.is_boolean()) throw SchemaError("", "expected true or false");
    v = j.get<bool>();
  }
  static nlohmann::json write(bool v) { return v; }
  static bool remap(bool v, const RefRemap&) { return v; }
};

// A JSON number as T, or a SchemaError when it is no such number or does not
// fit: converting an out-of-range number is undefined behaviour, not a clamp.
template <class T>
T read_number(const nlohmann::json& j) {
  // Integers must be written as integers: 2.0 is refused here, while a float field accepts 2.
  if constexpr (std::is_integral_v<T>) {
    if (!j.is_number_integer()) throw SchemaError("", "expected an integer");
    // The library keeps unsigned and signed integers apart. Reading each in its own 64-bit type
    // before the range test stops a huge unsigned value from wrapping to a negative one that seems
    // to fit.
    const bool fits = j.is_number_unsigned() ? std::in_range<T>(j.get<std::uint64_t>())
                                             : std::in_range<T>(j.get<std::int64_t>());
    if (!fits) {
      throw SchemaError("", "expected an integer from " +
                                std::to_string(std::numeric_limits<T>::min()) + " to " +
                                std::to_string(std::numeric_limits<T>::max()));
    }
  } else {
    if (!j.is_number()) throw SchemaError("", "expected a number");
    // Tested as a double, before narrowing: 1e39 is above the float limit of about 3.4e38 and is
    // refused. The negated comparison also catches NaN, for which every ordered comparison is
    // false.
    if (!(std::fabs(j.get<double>()) <= std::numeric_limits<T>::max())) {
      char limit[32];
      std::snprintf(limit, sizeof limit, "%g", static_cast<double>(std::numeric_limits<T>::max()));
      throw SchemaError("", std::string("expected a number of magnitude at most ") + limit);
    }
  }
  return j.get<T>();
}

template <class T>
requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) struct FieldCodec<T> {
  static const char* kind() { return std::is_integral_v<T> ? "int" : "float"; }
  static void read(T& v, const nlohmann::json& j, const RefResolver&) { v = read_number<T>(j); }
  static nlohmann::json write(T v) { return v; }
  static T remap(T v, const RefRemap&) { return v; }
};

template <>
struct FieldCodec<std::string> {
  static const char* kind() { return "string"; }
  static void read(std::string& v, const nlohmann::json& j, const RefResolver&) {
    if (!j.is_string()) throw SchemaError("", "expected a text");
    v = j.get<std::string>();
  }
  static nlohmann::json write(const std::string& v) { return v; }
  static std::string remap(const std::string& v, const RefRemap&) { return v; }
};

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static const char* kind() { return N == 2 ? "vec2" : N == 3 ? "vec3" : "vec4"; }
  static void read(V& v, const nlohmann::json& j, const RefResolver&) {
    // The length has to match exactly; a vec3 takes neither two numbers nor four.
    if (!j.is_array() || j.size() != N) {
      throw SchemaError("", "expected an array of " + std::to_string(N) + " numbers");
    }
    for (int i = 0; i < N; ++i) {
      try {
        v[i] = read_number<float>(j[i]);
      } catch (const SchemaError& e) {
        // read_number() knows nothing of the array, so the index is added here: [1, "x", 3] fails
        // at "/1". Elements before the failing one are already written into v.
        throw SchemaError("/" + std::to_string(i), e.expected());
      }
    }
  }
  static nlohmann::json write(const V& v) {
    nlohmann::json a = nlohmann::json::array();
    for (int i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
  }
  static V remap(const V& v, const RefRemap&) { return v; }
};

template <>
struct FieldCodec<Ref<SceneObject>> {
  static const char* kind() { return "object"; }
  static void read(Ref<SceneObject>& v, const nlohmann::json& j, const RefResolver& r) {
    // Null is a valid value that clears the reference; a failed lookup is an error instead.
    if (j.is_null()) {
      v = nullptr;
      return;
    }
    if (!j.is_string()) throw SchemaError("", "expected an object reference \"#id\" or null");
    v = r.object(j.get<std::string>());
  }
  static nlohmann::json write(const Ref<SceneObject>& v) {
    if (!v) return nullptr;
    return reference_path(v.get_if());
  }
  static Ref<SceneObject> remap(const Ref<SceneObject>& v, const RefRemap& m) { return m.map(v); }
};

template <class T>
requires std::is_base_of_v<Component, T>
struct FieldCodec<Ref<T>> {
  static const char* kind() { return "component"; }
  static void read(Ref<T>& v, const nlohmann::json& j, const RefResolver& r) {
    if (j.is_null()) {
      v = nullptr;
      return;
    }
    if (!j.is_string()) {
      throw SchemaError("", "expected a component reference \"#id:Type\" or null");
    }
    const std::string ref = j.get<std::string>();
    T* found = nullptr;
    // A colon means the reference names a component, which must then be of type T or derived from
    // it. Without one it names an object, and that object is asked for its T.
    if (ref.find(':') != std::string::npos) {
      found = dynamic_cast<T*>(r.component(ref));
    } else if (SceneObject* o = r.object(ref)) {
      found = o->get<T>();
    }
    // Reached by a component of another type as well as by an object without a T, so both give the
    // same message.
    if (!found) throw SchemaError("", "\"" + ref + "\" has no component of the expected type");
    v = found;
  }
  static nlohmann::json write(const Ref<T>& v) {
    if (!v) return nullptr;
    return reference_path(v.get_if());
  }
  static Ref<T> remap(const Ref<T>& v, const RefRemap& m) { return m.map(v); }
};

template <>
struct FieldCodec<Binding> {
  static const char* kind() { return "binding"; }
  static void read(Binding& v, const nlohmann::json& j, const RefResolver& r) {
    // The keys are checked before they are read, because indexing a const JSON object with an
    // absent key is undefined behaviour.
    if (!j.is_object() || !j.contains("target") || !j.contains("call") || !j["call"].is_string()) {
      throw SchemaError("", "expected a binding {\"target\": \"#id:Type\", \"call\": \"Op\"}");
    }
    try {
      FieldCodec<Ref<Component>>::read(v.target, j["target"], r);
    } catch (const SchemaError& e) {
      // Rethrown with the key in front, so the message points to the part of the binding that
      // failed rather than to the whole field.
      throw SchemaError("/target", e.expected());
    }
    v.call = j["call"].get<std::string>();
    try {
      // A missing "arg" becomes the empty alternative, and write() leaves the key out again for
      // it, so a binding without an argument keeps its form.
      v.arg = j.contains("arg") ? read_op_arg(j["arg"]) : OpArg{};
    } catch (const SchemaError& e) {
      throw SchemaError("/arg", e.expected());
    }
  }
  static nlohmann::json write(const Binding& v) {
    nlohmann::json j = {{"target", FieldCodec<Ref<Component>>::write(v.target)}, {"call", v.call}};
    if (!std::holds_alternative<std::monostate>(v.arg)) j["arg"] = write_op_arg(v.arg);
    return j;
  }
  static Binding remap(const Binding& v, const RefRemap& m) {
    return Binding{m.map(v.target), v.call, v.arg};
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static std::string kind() { return std::string("list of ") + FieldCodec<T>::kind(); }
  static void read(std::vector<T>& v, const nlohmann::json& j, const RefResolver& r) {
    if (!j.is_array()) throw SchemaError("", std::string("expected an array"));
    // Elements are read into a separate list that replaces v only once all have succeeded, so a
    // failure leaves v untouched. T has to be default constructible for this.
    std::vector<T> out(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      try {
        FieldCodec<T>::read(out[i], j[i], r);
      } catch (const SchemaError& e) {
        // The element's own place is kept behind the index, so places nest: a bad second number in
        // the third vec3 of a list is reported at "/2/1".
        throw SchemaError("/" + std::to_string(i) + e.where(), e.expected());
      }
    }
    v = std::move(out);
  }
  static nlohmann::json write(const std::vector<T>& v) {
    nlohmann::json a = nlohmann::json::array();
    for (const auto& e : v) a.push_back(FieldCodec<T>::write(e));
    return a;
  }
  static std::vector<T> remap(const std::vector<T>& v, const RefRemap& m) {
    std::vector<T> out;
    out.reserve(v.size());
    // Each element is remapped by its own codec, so references inside a list of bindings also move
    // to the copy.
    for (const auto& e : v) out.push_back(FieldCodec<T>::remap(e, m));
    return out;
  }
};

}  // namespace curb
