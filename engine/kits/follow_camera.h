#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace curb {

// The camera rig of the on-foot and vehicle kits: keeps its camera at the
// offset it starts at from the walker, behind whatever the player moves now
// (the car while the car control panel is shown, else the shown walker). It
// never turns, so the joystick's "ahead" stays the way the camera looks, and
// it glides, in game time, when the player goes from walker to car and back.
class FollowCamera : public Component {
 public:
  static constexpr const char* kTypeName = "FollowCamera";

  // Per second: how quickly it closes on its place behind the player.
  float damping = 5.0f;

  void on_late_frame() override;

 private:
  // What the player moves now, or nullptr when nothing is shown to move.
  SceneObject* followed();

  bool placed_ = false;
  glm::vec3 offset_{0};
};

}  // namespace curb
