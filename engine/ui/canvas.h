#pragma once

#include <glm/glm.hpp>

#include "engine/ui/rect.h"

namespace curb {

// The 800 × 480 reference canvas that retained widgets are laid out on, fitted
// to a screen of any shape. It is scaled by the smaller of the two ratios, so
// nothing grows past the screen, and the room left over on the longer side is
// shared out by anchors: a widget in the left third of the canvas keeps its
// distance from the screen's left edge, one in the right third from the right
// edge, one in the middle stays centred (and the same top to bottom). A widget
// that spans the whole canvas one way stretches over the whole screen that
// way, so a full-screen panel covers every pixel.
struct Canvas {
  static constexpr float kWidth = 800;
  static constexpr float kHeight = 480;

  float scale = 1;
  glm::vec2 screen{kWidth, kHeight};

  static Canvas fit(glm::ivec2 screen);

  // `r` on the screen, anchored as `anchor` is (a group of widgets moves with
  // the box around them). A rect reaching past the canvas is first moved back
  // onto it, so nothing the game lays out is drawn off screen.
  Rect to_screen(const Rect& r, const Rect& anchor) const;
  Rect to_screen(const Rect& r) const { return to_screen(r, r); }
  glm::vec2 to_screen(glm::vec2 canvas) const;
};

// A rect moved, then if need be shrunk, to lie inside the canvas.
Rect onto_canvas(const Rect& r);

}  // namespace curb
