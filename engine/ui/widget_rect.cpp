#include "engine/ui/widget_rect.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/ui_rect.h"

namespace curb {
namespace {

// One axis of the canvas: x (0) or y (1).
struct Axis {
  int index;
  float start(const Rect& r) const { return index == 0 ? r.x : r.y; }
  float length(const Rect& r) const { return index == 0 ? r.w : r.h; }
  float room() const { return index == 0 ? Canvas::kWidth : Canvas::kHeight; }
  bool spans(const Rect& r) const { return start(r) <= 0 && start(r) + length(r) >= room(); }
  void set(Rect& r, float start, float length) const {
    (index == 0 ? r.x : r.y) = start;
    (index == 0 ? r.w : r.h) = length;
  }
};

const UiRect* rect_above(const SceneObject& o, const SceneObject** owner) {
  for (const SceneObject* up = o.parent(); up; up = up->parent()) {
    if (const auto* place = up->get<UiRect>()) {
      *owner = up;
      return place;
    }
  }
  return nullptr;
}

// The span of a full-screen panel's own widgets that do not span the canvas
// this way: they move as one block, so a column of buttons keeps its spacing.
bool block_of(const SceneObject& panel, Axis axis, Rect& anchor) {
  float low = axis.room();
  float high = 0;
  for (const SceneObject* child : panel.children()) {
    const auto* place = child->get<UiRect>();
    if (!place) continue;
    const Rect r = onto_canvas(place->rect);
    if (axis.spans(r)) continue;
    low = std::min(low, axis.start(r));
    high = std::max(high, axis.start(r) + axis.length(r));
  }
  if (high < low) return false;
  axis.set(anchor, low, high - low);
  return true;
}

// Where the anchor of `o` lies one way: the outermost widget around it (itself
// included) that does not span the canvas, or, when that one lies straight in
// a full-screen panel, the block of that panel's widgets.
void anchor_along(const SceneObject& o, Axis axis, Rect& anchor) {
  const SceneObject* outermost = &o;
  axis.set(anchor, axis.start(o.get<UiRect>()->rect), axis.length(o.get<UiRect>()->rect));
  const SceneObject* at = &o;
  const SceneObject* owner = nullptr;
  while (const UiRect* place = rect_above(*at, &owner)) {
    const Rect r = onto_canvas(place->rect);
    if (!axis.spans(r)) {
      outermost = owner;
      axis.set(anchor, axis.start(r), axis.length(r));
    }
    at = owner;
  }
  const SceneObject* panel = nullptr;
  if (const UiRect* place = rect_above(*outermost, &panel)) {
    if (axis.spans(onto_canvas(place->rect))) block_of(*panel, axis, anchor);
  }
}

}  // namespace

Rect widget_rect(const SceneObject& o, const Canvas& canvas) {
  const auto* own = o.get<UiRect>();
  if (!own) return {};
  Rect anchor = own->rect;
  anchor_along(o, Axis{0}, anchor);
  anchor_along(o, Axis{1}, anchor);
  return canvas.to_screen(own->rect, anchor);
}

}  // namespace curb
