#pragma once

#include <glm/glm.hpp>

#include "engine/ui/rect.h"

namespace curb {

// The 800 × 480 reference canvas that retained widgets are laid out on, placed
// on a screen: scaled by the smaller of the two ratios so all of it shows, and
// centred, with bars on the screen's longer side when the aspects differ.
struct Canvas {
  static constexpr float kWidth = 800;
  static constexpr float kHeight = 480;

  float scale = 1;
  glm::vec2 origin{0};  // screen pixel of the canvas's top-left corner

  static Canvas fit(glm::ivec2 screen);
  glm::vec2 to_canvas(glm::vec2 screen) const { return (screen - origin) / scale; }
  glm::vec2 to_screen(glm::vec2 canvas) const { return origin + canvas * scale; }
  Rect to_screen(const Rect& r) const;
};

}  // namespace curb
