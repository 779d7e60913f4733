#pragma once

#include <string>
#include <variant>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace curb {

// The argument of an operation called by name: none, text, integer or float.
using OpArg = std::variant<std::monostate, std::string, int, float>;
enum class ArgKind { None, Text, Int, Float };

// A scene binding: {"target": "#id:Type", "call": "Operation", "arg": ...}.
struct Binding {
  Ref<Component> target;
  std::string call;
  OpArg arg;
};

}  // namespace curb
