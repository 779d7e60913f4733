#include "engine/ui/widget_rect.h"

#include "engine/core/scene_object.h"
#include "engine/ui/ui_rect.h"

namespace curb {

Rect widget_rect(const SceneObject& o, const Canvas& canvas) {
  const auto* own = o.get<UiRect>();
  if (!own) return {};
  Rect anchor = own->rect;
  for (const SceneObject* up = o.parent(); up; up = up->parent()) {
    const auto* place = up->get<UiRect>();
    if (!place) continue;
    const Rect r = onto_canvas(place->rect);
    if (r.x > 0 || r.x + r.w < Canvas::kWidth) {
      anchor.x = r.x;
      anchor.w = r.w;
    }
    if (r.y > 0 || r.y + r.h < Canvas::kHeight) {
      anchor.y = r.y;
      anchor.h = r.h;
    }
  }
  return canvas.to_screen(own->rect, anchor);
}

}  // namespace curb
