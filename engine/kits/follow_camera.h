#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace curb {

class Collider;

// The camera rig of the on-foot and vehicle kits: keeps its camera at the
// offset it starts at from the walker, behind whatever the player moves now
// (the car he drives, else the shown walker). It never turns, so the
// joystick's "ahead" stays the way the camera looks, and it glides, in game
// time, when the player goes from walker to car and back.
//
// It stays out of walls: when something solid that is not a person (a
// building, a car, a prop) or a drawn trigger (a marker's diamond) stands
// between the player and where the camera would be, the camera is pulled in
// along that line to just short of it, at once, and eases back out once the
// way is clear. Pulled in along the line, it still sees the player where it
// always does on the screen.
class FollowCamera : public Component {
 public:
  static constexpr const char* kTypeName = "FollowCamera";

  // Per second: how quickly it closes on its place behind the player.
  float damping = 5.0f;
  // Per second: how quickly it eases back out once nothing is in the way.
  float return_rate = 3.0f;
  // How near a wall it may come, in units.
  float clearance = 0.3f;

  void on_late_frame() override;

 private:
  // What the player moves now, or nullptr when nothing is shown to move.
  SceneObject* followed();
  // The share of the way from the target out to `place` that is clear.
  float clear_share(const SceneObject& target, glm::vec3 place) const;
  bool in_the_way(const Collider& collider, const SceneObject& target) const;

  bool placed_ = false;
  glm::vec3 offset_{0};
  // Where the camera would be with nothing in the way.
  glm::vec3 unblocked_{0};
  float shown_share_ = 1;
};

}  // namespace curb
