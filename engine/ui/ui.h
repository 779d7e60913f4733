#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/engine_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect.h"
#include "engine/ui/tappable.h"

namespace curb {

class Runtime;
class SceneObject;

// An immediate-mode button as drawn in a gui pass, in screen pixels.
struct GuiButton {
  std::string label;
  Rect rect;
  int font_size = 0;
};

// What a pointer meets at a point: a button or toggle, or a blocking panel
// (`target` null), or nothing at all.
struct Surface {
  SceneObject* object = nullptr;
  Tappable* target = nullptr;
  explicit operator bool() const { return object != nullptr; }
};

// The UI service: the canvas on the current screen, taps, and immediate-mode
// buttons.
//
// Taps come from `runtime.input().taps` (screen pixels from the top-left) and
// are handled at the start of each frame. A tap meets the topmost surface under
// it: the widget drawn last, i.e. latest in scene order, so a child lies over
// its parent and a later sibling over an earlier one; on one object its button
// or toggle lies over its own blocking panel. Only widgets shown in the
// hierarchy, enabled and with a UiRect are surfaces; an object holds one button
// or toggle. If the topmost is a button or toggle that is interactable in its
// hierarchy it takes the tap; otherwise the tap ends there (a greyed-out button
// in a dialog still shields what is behind it).
//
// Immediate-mode buttons lie over all retained widgets: a tap on one drawn in
// the last gui pass is kept for this frame's gui pass, as is a tap that met no
// surface.
class Ui : public EngineSystem {
 public:
  explicit Ui(Runtime& runtime);
  ~Ui() override;
  Ui(const Ui&) = delete;
  Ui& operator=(const Ui&) = delete;

  // The reference canvas on the device's current screen.
  Canvas canvas() const;

  Surface surface_at(glm::vec2 screen) const;
  // A tap at `screen` now; returns whether a surface caught it.
  bool tap_at(glm::vec2 screen);

  // Immediate mode, only inside the gui pass: records the button and returns
  // true when a tap of this frame lies in it. Each tap presses one button, the
  // first drawn that holds it.
  bool gui_button(const Rect& rect, std::string label, int font_size);
  // The buttons of the last complete gui pass, in drawing order.
  const std::vector<GuiButton>& gui_buttons() const { return shown_; }

  void frame_start() override;
  void gui_begin() override;
  void gui_end() override;

 private:
  struct GuiTap {
    glm::vec2 point;
    bool used = false;
  };
  bool over_gui_button(glm::vec2 screen) const;

  Runtime& runtime_;
  std::vector<GuiTap> gui_taps_;
  std::vector<GuiButton> drawing_;
  std::vector<GuiButton> shown_;
  bool in_gui_ = false;
};

// The runtime's UI, made and joined to the frame on first use. The app makes
// it before the first frame: a gui pass it did not see begin has no buttons.
Ui& ui(Runtime& runtime);

// An immediate-mode button, for on_gui hooks: screen pixels from the top-left.
bool gui_button(Runtime& runtime, const Rect& rect, std::string label, int font_size);

// Taps `target` as a pointer at its centre would, at once. A Fault, with
// nothing run, when it is hidden or disabled, not interactable, or covered
// there by another surface or a gui button. One without a UiRect cannot be
// covered and is tapped directly.
void tap(Tappable& target);

}  // namespace curb
