#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/scene/field_codec.h"

namespace curb::console {

// How a command names an object, and optionally one of its components:
//   /A/B/C      by the path of names from a scene root
//   #Name       the first object with that name, depth first in scene order
//   @Type       the first object carrying a component of that type
//   tag:Tag     the first object with that tag
// each optionally followed by ":Type" for that component on the object.
// Hidden objects count: the console shows and inspects what the game hides.
struct TargetQuery {
  enum class Kind { Path, Name, Type, Tag };
  Kind kind = Kind::Path;
  std::string key;
  std::string type;  // empty: the object itself
};

// A ConsoleError when the text is no target.
TargetQuery parse_target(std::string_view text);

struct Target {
  SceneObject* object = nullptr;
  Component* component = nullptr;  // set when the target names a type
};

// The live object (and component) a target names, or a ConsoleError saying what
// is missing.
Target resolve(Runtime& runtime, std::string_view text);
// Every live object the target's form matches, shown or hidden, depth first in
// scene order: every object at that path, with that name, carrying that type or
// with that tag; with ":Type", only those carrying that type, as components.
std::vector<Target> find_all(Runtime& runtime, std::string_view text);
// The object, also when the target names one of its components.
SceneObject& resolve_object(Runtime& runtime, std::string_view text);
// The component of a target that must end in ":Type".
Component& resolve_component(Runtime& runtime, std::string_view text);

// Reference fields given in console JSON: a string that is a target stands for
// that object or component.
class TargetResolver : public RefResolver {
 public:
  explicit TargetResolver(Runtime& runtime) : runtime_(runtime) {}
  SceneObject* object(const std::string& ref) const override;
  Component* component(const std::string& ref) const override;

 private:
  Runtime& runtime_;
};

}  // namespace curb::console
