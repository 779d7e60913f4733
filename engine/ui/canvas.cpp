#include "engine/ui/canvas.h"

#include <algorithm>

namespace curb {
namespace {

// One axis of a rect: where it starts and how long it is.
struct Span {
  float start;
  float length;
};

Span onto(Span s, float room) {
  s.length = std::min(s.length, room);
  s.start = std::clamp(s.start, 0.0f, room - s.length);
  return s;
}

bool spans(Span s, float room) {
  return s.start <= 0 && s.start + s.length >= room;
}

// `s` on a screen axis of `screen` pixels, anchored by where `anchor`'s
// middle lies on the canvas axis of `room` units.
Span place(Span s, Span anchor, float room, float screen, float scale) {
  if (spans(s, room)) return {0, screen};
  const float middle = anchor.start + anchor.length / 2;
  float start = s.start * scale;
  if (middle > room * 2 / 3) {
    start = screen - (room - s.start) * scale;
  } else if (middle >= room / 3) {
    start = screen / 2 + (s.start - room / 2) * scale;
  }
  return {start, s.length * scale};
}

}  // namespace

Canvas Canvas::fit(glm::ivec2 screen) {
  Canvas c;
  c.screen = glm::vec2(screen);
  c.scale = std::min(c.screen.x / kWidth, c.screen.y / kHeight);
  return c;
}

Rect onto_canvas(const Rect& r) {
  const Span x = onto({r.x, r.w}, Canvas::kWidth);
  const Span y = onto({r.y, r.h}, Canvas::kHeight);
  return Rect{x.start, y.start, x.length, y.length};
}

Rect Canvas::to_screen(const Rect& r, const Rect& anchor) const {
  const Rect own = onto_canvas(r);
  const Rect by = onto_canvas(anchor);
  const Span x = place({own.x, own.w}, {by.x, by.w}, kWidth, screen.x, scale);
  const Span y = place({own.y, own.h}, {by.y, by.h}, kHeight, screen.y, scale);
  return Rect{x.start, y.start, x.length, y.length};
}

glm::vec2 Canvas::to_screen(glm::vec2 canvas) const {
  const Rect at = to_screen(Rect{canvas.x, canvas.y, 0, 0});
  return {at.x, at.y};
}

}  // namespace curb
