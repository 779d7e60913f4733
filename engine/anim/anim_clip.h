#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/binding.h"
#include "engine/scene/field_codec.h"

namespace curb {

// A moment of a clip that calls an operation of a component on the animator's
// own object: `target` names the component type; empty means the first
// component whose schema has the operation.
struct AnimEvent {
  float time = 0;
  std::string call;
  std::string target;
  OpArg arg;
};

// What one parameter plays: a clip of `duration` game seconds with its events,
// kept in time order.
struct AnimClip {
  std::string parameter;
  float duration = 0;
  std::vector<AnimEvent> events;
};

// Scene form: {"parameter": "Talk", "duration": 1.5,
//              "events": [{"time": 0.5, "call": "Talk1", "target": "TalkingGuyScript"}]}
template <>
struct FieldCodec<AnimClip> {
  static const char* kind() { return "clip"; }
  static void read(AnimClip& v, const nlohmann::json& j, const RefResolver& r);
  static nlohmann::json write(const AnimClip& v);
  static AnimClip remap(const AnimClip& v, const RefRemap&) { return v; }
};

}  // namespace curb
