/*
 * Routes each tap either to a retained widget or to an immediate-mode button. At frame start the
 * queued taps are tested against the buttons of the last complete gui pass, then against widgets;
 * what neither a widget nor a blocking panel caught waits in gui_taps_ for gui_button to claim
 * during the pass. Buttons collect in drawing_ and become shown_ when the pass ends, so hit tests
 * outside the pass never see a half-drawn list.
 */
#include "engine/ui/ui.h"

#include <memory>

#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widget_rect.h"

namespace curb {
namespace {

std::string describe(const Component& c) {
  return std::string(c.type_name()) + " on " + c.object().path();
}

bool blocking(const SceneObject& o) {
  const auto* group = o.get<PanelGroup>();
  return group && group->enabled() && group->blocks;
}

}  // namespace

Ui::Ui(Runtime& runtime) : runtime_(runtime) {}

Ui::~Ui() {
  runtime_.remove_system(*this);
}

Canvas Ui::canvas() const {
  return Canvas::fit(device(runtime_).screen_size());
}

Surface Ui::surface_at(glm::vec2 screen) const {
  const Canvas on_screen = canvas();
  Surface top;
  // In scene order: what comes later is drawn over what came before.
  for (const UiRect* rect : runtime_.find_components<UiRect>()) {
    SceneObject& o = rect->object();
    if (o.destroy_pending() || !widget_rect(o, on_screen).contains(screen)) continue;
    if (blocking(o)) top = Surface{&o, nullptr};
    auto* t = o.get<Tappable>();
    if (t && t->active()) top = Surface{&o, t};
  }
  return top;
}

bool Ui::tap_at(glm::vec2 screen) {
  const Surface hit = surface_at(screen);
  // After the handler has run, the hit is only tested for null, so a handler may destroy the
  // object it was tapped on.
  if (hit.target && hit.target->interactable_in_hierarchy()) hit.target->tapped();
  return static_cast<bool>(hit);
}

bool Ui::over_gui_button(glm::vec2 screen) const {
  for (const GuiButton& b : shown_) {
    if (b.rect.contains(screen)) return true;
  }
  return false;
}

void Ui::frame_start() {
  gui_taps_.clear();
  std::vector<glm::vec2> taps;
  // The swap empties the input queue before any handler runs, so a tap queued by a handler waits
  // for the next frame.
  taps.swap(runtime_.input().taps);
  for (glm::vec2 t : taps) {
    // The button test comes first and skips tap_at, or the widget under a gui button would be
    // pressed as well.
    if (!over_gui_button(t) && tap_at(t)) continue;
    gui_taps_.push_back(GuiTap{t});
  }
}

void Ui::gui_begin() {
  drawing_.clear();
  in_gui_ = true;
}

void Ui::gui_end() {
  in_gui_ = false;
  shown_.swap(drawing_);
  // Taps that no button claimed end with the pass and do not carry over to the next one.
  gui_taps_.clear();
}

bool Ui::gui_button(const Rect& rect, std::string label, int font_size) {
  if (!in_gui_) throw Fault("gui_button \"" + label + "\" outside the gui pass");
  drawing_.push_back(GuiButton{std::move(label), rect, font_size});
  // One tap on two overlapping buttons makes the first call return true and the second false, as
  // the tap is then used.
  for (GuiTap& t : gui_taps_) {
    if (!t.used && rect.contains(t.point)) {
      t.used = true;
      return true;
    }
  }
  return false;
}

Ui& ui(Runtime& runtime) {
  if (Ui* u = runtime.find_service<Ui>()) return *u;
  Ui& made = runtime.provide(std::make_unique<Ui>(runtime));
  runtime.add_system(made);
  return made;
}

bool gui_button(Runtime& runtime, const Rect& rect, std::string label, int font_size) {
  return ui(runtime).gui_button(rect, std::move(label), font_size);
}

void tap(Tappable& target) {
  if (!target.active()) throw Fault(describe(target) + " is hidden");
  if (!target.interactable_in_hierarchy()) throw Fault(describe(target) + " is not interactable");
  Ui& u = ui(target.runtime());
  if (target.object().get<UiRect>()) {
    const glm::vec2 centre = widget_rect(target.object(), u.canvas()).centre();
    // The same order as frame_start: gui buttons first, then widgets.
    for (const GuiButton& b : u.gui_buttons()) {
      if (b.rect.contains(centre))
        throw Fault(describe(target) + " is covered by gui button \"" + b.label + "\"");
    }
    const Surface hit = u.surface_at(centre);
    // A rect of width 0 at x = 100 does not contain its own centre, since 100 < 100 + 0 fails, so
    // no surface is found.
    if (!hit) throw Fault(describe(target) + " has an empty rect");
    if (hit.target != &target)
      throw Fault(describe(target) + " is covered by " + hit.object->path());
  }
  target.tapped();
}

}  // namespace curb
