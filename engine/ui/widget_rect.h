#pragma once

#include "engine/ui/canvas.h"
#include "engine/ui/rect.h"

namespace curb {

class SceneObject;

// Where an object's widgets lie on the screen, for drawing and for taps alike:
// its UiRect placed on the canvas, anchored (each way) as the outermost widget
// around it that does not span the canvas that way, itself included; when that
// one lies straight in a full-screen panel, as the block of the panel's own
// widgets. So a dialog's buttons stay in their dialog and a pause menu's column
// keeps its spacing on any screen, while a lone corner button keeps to its
// corner. A zero rect for an object without a UiRect.
Rect widget_rect(const SceneObject& o, const Canvas& canvas);

}  // namespace curb
