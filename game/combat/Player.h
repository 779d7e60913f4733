#pragma once

#include "engine/core/component.h"

namespace game {

// Drives its object straight from the touch axes: forward and back along its
// own facing, turning about its own up axis. No physics.
class Player : public curb::Component {
 public:
  static constexpr const char* kTypeName = "Player";

  float moveSpeed = 20.0f;
  float rotationSpeed = 30.0f;

  void on_frame() override;
};

}  // namespace game
