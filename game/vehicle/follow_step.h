#pragma once

namespace curb {
class SceneObject;
}

namespace game {

// How a trailing camera chases its target: the damping rates are per second.
struct FollowSettings {
  float distance = 6.0f;
  float height = 1.5f;
  float heightDamping = 2.0f;
  float rotationDamping = 3.0f;
};

// One frame of trailing `target` by `dt` seconds: the heading turns the shorter
// way round, the height lags behind, and the camera always sits exactly
// `distance` behind the target on the ground plane, looking at it.
void follow_step(curb::SceneObject& camera, const curb::SceneObject& target,
                 const FollowSettings& settings, float dt);

}  // namespace game
