#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace curb {

// Makes its object's mesh glow in a slow beat, so a marker reads against the
// street: its colour swells towards white by `glow` of the way and back once
// every `period` game seconds (standing still while the game is paused).
class Pulse : public Component {
 public:
  static constexpr const char* kTypeName = "Pulse";
  float period = 1.2f;
  float glow = 0.45f;

  void on_started() override;
  void on_frame() override;

 private:
  glm::vec4 base_{1};
  double beat_ = 0;  // game seconds into the beat
};

}  // namespace curb
