/*
 * Paints the joystick and the car panel into an ImGui draw list and keeps no state of its own
 * between calls. The joystick's base arrives as a screen rect and only its stick offset needs
 * scaling, while the panel's button rects are in canvas units and are converted here. Held
 * controls switch to a bright fill, and every colour passes through one helper that applies the
 * shared fade. Shapes are added back to front, because ImGui draws in the order they are added.
 */
#include "engine/render/control_pictures.h"

#include <algorithm>
#include <string>

#include "engine/kits/car_control_panel.h"
#include "engine/kits/joystick.h"

namespace curb {
namespace {

// `alpha` fades the colour's own opacity `a`. Clamping it to 0..1 keeps the product within a byte:
// an `a` of 200 at 0.5 gives 100.
ImU32 rgba(int r, int g, int b, int a, float alpha) {
  return IM_COL32(r, g, b, static_cast<int>(static_cast<float>(a) * std::clamp(alpha, 0.0f, 1.0f)));
}

// The sign of `tip` puts the apex on one side of the centre and the base on the other. In a 100 by
// 60 rect s is 16.8, so a left arrow runs from 16.8 px left of the centre to 16.8 px right of it.
void draw_arrow(ImDrawList& list, const Rect& r, bool points_left, ImU32 colour) {
  const ImVec2 c(r.x + r.w / 2, r.y + r.h / 2);
  const float s = std::min(r.w, r.h) * 0.28f;
  const float tip = points_left ? -s : s;
  list.AddTriangleFilled(ImVec2(c.x + tip, c.y), ImVec2(c.x - tip, c.y - s),
                         ImVec2(c.x - tip, c.y + s), colour);
}

}  // namespace

void draw_joystick(ImDrawList& list, const Rect& base, const Joystick& stick, float scale,
                   bool held, float alpha) {
  const ImVec2 centre(base.x + base.w / 2, base.y + base.h / 2);
  const float radius = std::min(base.w, base.h) / 2;
  list.AddCircleFilled(centre, radius, rgba(20, 22, 28, 110, alpha), 48);
  list.AddCircle(centre, radius, rgba(255, 255, 255, held ? 200 : 120, alpha), 48,
                 std::max(1.0f, 2 * scale));
  // The stick's offset is in canvas units with y pointing ahead, up the screen.
  const ImVec2 knob(centre.x + stick.stick.x * scale, centre.y - stick.stick.y * scale);
  const ImU32 fill = held ? rgba(255, 214, 90, 235, alpha) : rgba(215, 220, 230, 200, alpha);
  list.AddCircleFilled(knob, radius * 0.42f, fill, 32);
  list.AddCircle(knob, radius * 0.42f, rgba(0, 0, 0, 120, alpha), 32, std::max(1.0f, scale));
}

void draw_car_panel(ImDrawList& list, const CarControlPanel& panel, const Canvas& canvas,
                    const UiFonts& fonts, float alpha) {
  const float rounding = 10 * canvas.scale;
  for (const char* name : CarControlPanel::kButtons) {
    const Rect r = canvas.to_screen(panel.rect_of(name));
    const bool held = panel.held(name);
    const ImVec2 a(r.x, r.y);
    const ImVec2 b(r.x + r.w, r.y + r.h);
    const std::string which = name;
    const bool pedal = which == "Gas" || which == "Brake";
    const ImU32 idle = which == "Gas"     ? rgba(40, 130, 60, 170, alpha)
                       : which == "Brake" ? rgba(160, 45, 40, 170, alpha)
                                          : rgba(30, 34, 44, 150, alpha);
    list.AddRectFilled(a, b, held ? rgba(255, 214, 90, 235, alpha) : idle, rounding);
    list.AddRect(a, b, rgba(255, 255, 255, held ? 230 : 140, alpha), rounding, 0,
                 std::max(1.0f, 2 * canvas.scale));
    // The mark turns dark on a held button so that it stands out against the bright yellow fill.
    const ImU32 mark = held ? rgba(20, 20, 20, 255, alpha) : rgba(255, 255, 255, 235, alpha);
    if (pedal) {
      draw_text_centred(list, fonts, which == "Gas" ? "GAS" : "BRAKE", 20 * canvas.scale, r, mark);
    } else {
      draw_arrow(list, r, which == "Left", mark);
    }
  }
}

}  // namespace curb
