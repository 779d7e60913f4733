#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/limb_track.h"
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

// What one parameter plays: a clip of `duration` game seconds with its events
// and the turns of the limbs it moves, kept in time order. A looping clip (a
// walk) plays over and over while its parameter is set every frame, under the
// other clips, and has no events.
struct AnimClip {
  std::string parameter;
  float duration = 0;
  std::vector<AnimEvent> events;
  std::vector<LimbTrack> limbs{};
  bool loop = false;

  // The track of `limb`; nullptr when this clip leaves it at rest.
  const LimbTrack* track(std::string_view limb) const;
};

// Scene form: {"parameter": "Talk", "duration": 1.5,
//              "events": [{"time": 0.5, "call": "Talk1", "target": "TalkingGuyScript"}],
//              "limbs": [{"limb": "Right Arm", "keys": [[0, [0, 0, 0]], [0.75, [-40, 0, 0]]]}]}
// with "loop": true for a looping one.
template <>
struct FieldCodec<AnimClip> {
  static const char* kind() { return "clip"; }
  static void read(AnimClip& v, const nlohmann::json& j, const RefResolver& r);
  static nlohmann::json write(const AnimClip& v);
  static AnimClip remap(const AnimClip& v, const RefRemap&) { return v; }
};

}  // namespace curb
