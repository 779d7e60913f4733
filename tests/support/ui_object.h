#pragma once

#include "engine/core/runtime.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_rect.h"

namespace curb::testing {

// A shown object laid out at `rect` on the reference canvas.
inline SceneObject& ui_object(Runtime& rt, const char* name, Rect rect,
                              SceneObject* parent = nullptr) {
  SceneObject& o = rt.create_object(name, parent);
  o.add<UiRect>().rect = rect;
  return o;
}

}  // namespace curb::testing
