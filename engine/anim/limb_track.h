#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace curb {

// A limb's turn at a moment of its clip, in Euler degrees on top of the limb's
// rest rotation.
// Made whole, with its turn: a changed key is a new key.
struct LimbKey {
  LimbKey() = default;
  LimbKey(float at, glm::vec3 euler) : time(at), rotation(euler), turn(quat_from_euler(euler)) {}

  float time = 0;
  glm::vec3 rotation{0};
  // `rotation` as a quaternion, made once with the key: every limb of every walker turns by its
  // keys every frame.
  glm::quat turn{1, 0, 0, 0};
};

// How one named child of the animated object turns over a clip: `limb` is a
// path of names below the animator's object ("Hips/Left Leg"), the keys in
// time order.
struct LimbTrack {
  std::string limb;
  std::vector<LimbKey> keys;

  // The turn at `time`, eased between the keys around it; held at the first
  // key before it and at the last one after it.
  glm::quat turn_at(float time) const;
};

// Scene form: {"limb": "Right Leg", "keys": [[0, [0, 0, 0]], [0.3, [-80, 0, 0]]]},
// each key [time, rotation], every time from 0 to the clip's `duration`. A
// SchemaError, with the place inside `j`, for anything else.
LimbTrack read_limb_track(const nlohmann::json& j, float duration);
nlohmann::json write_limb_track(const LimbTrack& track);

}  // namespace curb
