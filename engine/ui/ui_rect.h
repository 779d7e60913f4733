#pragma once

#include "engine/core/component.h"
#include "engine/ui/rect.h"

namespace curb {

// Where a widget sits on the reference canvas: canvas units from the canvas's
// top-left corner, not from the parent's. Buttons, toggles and blocking panels
// catch taps inside it; the renderer draws the object's widgets into it.
class UiRect : public Component {
 public:
  static constexpr const char* kTypeName = "UiRect";
  Rect rect;
};

}  // namespace curb
