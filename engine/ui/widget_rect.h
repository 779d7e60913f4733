#pragma once

#include "engine/ui/canvas.h"
#include "engine/ui/rect.h"

namespace curb {

class SceneObject;

// Where an object's widgets lie on the screen, for drawing and for taps alike:
// its UiRect placed on the canvas, anchored (each way) as the outermost widget
// around it that does not span the canvas that way, itself included. So a
// dialog's buttons stay in their dialog on any screen, while a lone corner
// button keeps to its corner. A zero rect for an object without a UiRect.
Rect widget_rect(const SceneObject& o, const Canvas& canvas);

}  // namespace curb
