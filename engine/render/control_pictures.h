#pragma once

#include <imgui.h>

#include "engine/render/ui_text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect.h"

namespace curb {

class CarControlPanel;
class Joystick;

// The on-screen controls' own pictures, each lit while it is held.

// The joystick's base filling its rect and its knob where the stick is.
void draw_joystick(ImDrawList& list, const Rect& base, const Joystick& stick, float scale,
                   bool held, float alpha);

// The car control panel's Gas, Brake, Left and Right buttons at their rects.
void draw_car_panel(ImDrawList& list, const CarControlPanel& panel, const Canvas& canvas,
                    const UiFonts& fonts, float alpha);

}  // namespace curb
