#include "engine/ui/canvas.h"

#include <algorithm>

namespace curb {

Canvas Canvas::fit(glm::ivec2 screen) {
  const glm::vec2 size(screen);
  Canvas c;
  c.scale = std::min(size.x / kWidth, size.y / kHeight);
  c.origin = (size - glm::vec2(kWidth, kHeight) * c.scale) / 2.0f;
  return c;
}

Rect Canvas::to_screen(const Rect& r) const {
  const glm::vec2 corner = to_screen(glm::vec2(r.x, r.y));
  return Rect{corner.x, corner.y, r.w * scale, r.h * scale};
}

}  // namespace curb
