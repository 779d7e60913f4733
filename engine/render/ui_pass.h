#pragma once

#include <string>

#include <imgui.h>

#include <glm/glm.hpp>

#include "engine/render/picture_cache.h"
#include "engine/render/ui_text.h"

namespace curb {

class OnScreenControls;
class Runtime;
class SceneObject;
struct Canvas;

// The UI part of a frame, drawn over the 3D scene into an ImGui draw list: the
// retained widgets in scene order (so later ones lie on top, as taps see
// them), then the immediate-mode buttons of the last gui pass, then the toast.
// Images and pictures show the picture they name from the pictures folder; one
// that cannot be read is a plain grey fill, never its name. The joystick and
// the car control panel are drawn as their own pictures; a control held down
// is drawn lit.
class UiPass {
 public:
  // Before the first ImGui frame: it bakes the fonts.
  UiPass(const std::string& font_path, std::filesystem::path pictures);
  const std::string& font_problem() const { return fonts_.problem(); }
  const UiFonts& fonts() const { return fonts_; }
  PictureCache& pictures() { return pictures_; }

  void draw(Runtime& runtime, ImDrawList& list, const OnScreenControls& controls);

 private:
  void draw_widgets(const SceneObject& o, const Canvas& canvas, const OnScreenControls& controls,
                    Log& errors, ImDrawList& list);
  void draw_gui_buttons(Runtime& runtime, ImDrawList& list) const;
  void draw_toast(Runtime& runtime, const Canvas& canvas, ImDrawList& list) const;

  UiFonts fonts_;
  PictureCache pictures_;
};

// How opaque an object's widgets are drawn: the product of the alphas of the
// enabled panel groups on it and above it.
float panel_opacity(const SceneObject& o);

}  // namespace curb
