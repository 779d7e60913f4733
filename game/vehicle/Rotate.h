#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace game {

// Spins its object about the vertical axis at a steady 100 degrees a second.
class Rotate : public curb::Component {
 public:
  static constexpr const char* kTypeName = "Rotate";
  static constexpr float kDegreesPerSecond = 100.0f;

  // Euler angles in degrees; y keeps growing past 360.
  glm::vec3 angle{0};

  void on_started() override;
  void on_frame() override;
};

}  // namespace game
