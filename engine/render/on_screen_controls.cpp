/*
 * Turns one frame's window input into the taps, axes and car panel presses that the game reads.
 * Each pointer that goes down leaves a grip under its id, fixing what it holds until it comes up;
 * moves only update its position. The lighting, joystick and car button steps all read those
 * grips, so pointer events are followed before them. Slots and the back key find their buttons by
 * operation and become taps at a point, while held keys are merged with the grips.
 */
#include "engine/render/on_screen_controls.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/kits/car_axes.h"
#include "engine/kits/car_control_panel.h"
#include "engine/kits/joystick.h"
#include "engine/kits/touch_axes.h"
#include "engine/render/window_input.h"
#include "engine/ui/button.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widget_rect.h"

namespace curb {
namespace {

bool calls(const Button& b, const std::string& operation) {
  return std::any_of(b.on_tap.begin(), b.on_tap.end(),
                     [&](const Binding& binding) { return binding.call == operation; });
}

// The first shown button on the canvas bound to `operation`.
SceneObject* shown_button(Runtime& runtime, const std::string& operation) {
  SceneObject* found = nullptr;
  runtime.for_each_object([&](SceneObject& o) {
    // The walk visits every object, so once one is found the rest are passed over and the first
    // stays the answer.
    if (found || o.destroy_pending() || !o.get<UiRect>()) return;
    const Button* b = o.get<Button>();
    if (b && b->active() && calls(*b, operation)) found = &o;
  });
  return found;
}

}  // namespace

OnScreenControls::OnScreenControls(std::vector<std::string> slot_operations,
                                   std::vector<std::string> back_operations)
    : slot_operations_(std::move(slot_operations)), back_operations_(std::move(back_operations)) {}

void OnScreenControls::apply(Runtime& runtime, WindowInput& input,
                             const std::function<bool(glm::vec2)>& taken_by_ad) {
  for (const PointerEvent& e : input.take_pointer_events()) follow(runtime, e, taken_by_ad);
  press_slots(runtime, input, taken_by_ad);
  press_back(runtime, input, taken_by_ad);
  light_held(runtime, input);
  drag_stick(runtime, input);
  hold_car_buttons(runtime, input);
  InputState& state = runtime.input();
  const glm::vec2 d = input.direction();
  state.axes[kTouchHorizontal] = d.x;
  state.axes[kTouchVertical] = d.y;
  // Read after press_back(), which decides in this same frame whether a button took the press.
  state.back_held = input.back_held() && !back_taken_;
  state.mute_held = input.mute_held();
}

bool OnScreenControls::lit(const SceneObject& widget) const {
  return std::any_of(lit_.begin(), lit_.end(),
                     [&](const Ref<SceneObject>& r) { return r == &widget; });
}

// What a pointer going down at `at` takes hold of. Buttons and blocking panels
// lie over the joystick and the panel, and the immediate-mode buttons over all.
OnScreenControls::Grip OnScreenControls::grip_at(Runtime& runtime, glm::vec2 at) const {
  Grip grip;
  grip.at = at;
  Ui& u = ui(runtime);
  const auto& gui = u.gui_buttons();
  // The grip returned here keeps its default kind, a tap, and has no widget to light.
  if (std::any_of(gui.begin(), gui.end(),
                  [&](const GuiButton& b) { return b.rect.contains(at); })) {
    return grip;
  }
  if (const Surface s = u.surface_at(at)) {
    // A surface without a target, such as a blocking panel, still ends the search: the joystick
    // and car panel beneath it must not be grabbed.
    if (s.target) grip.widget = &s.target->object();
    return grip;
  }
  const Canvas canvas = u.canvas();
  if (Joystick* stick = runtime.find_active<Joystick>()) {
    if (widget_rect(stick->object(), canvas).contains(at)) {
      grip.on = Grip::On::Stick;
      return grip;
    }
  }
  if (CarControlPanel* panel = runtime.find_active<CarControlPanel>()) {
    for (const char* name : CarControlPanel::kButtons) {
      // The panel gives its rectangles in canvas units, while the pointer is in screen pixels.
      if (!canvas.to_screen(panel->rect_of(name)).contains(at)) continue;
      grip.on = Grip::On::CarButton;
      grip.button = name;
      return grip;
    }
  }
  return grip;
}

void OnScreenControls::follow(Runtime& runtime, const PointerEvent& e,
                              const std::function<bool(glm::vec2)>& taken_by_ad) {
  switch (e.kind) {
    case PointerEvent::Kind::Down: {
      // No grip is stored for a press the ad takes, so the same pointer's later moves and release
      // find nothing and do nothing.
      if (taken_by_ad(e.at)) return;
      const Grip grip = grip_at(runtime, e.at);
      // Only the tap kind is passed on as a tap; a finger on the joystick or a car button is held
      // instead.
      if (grip.on == Grip::On::Tap) runtime.input().taps.push_back(e.at);
      grips_[e.id] = grip;
      return;
    }
    case PointerEvent::Kind::Move:
      // What the pointer holds is not looked up again, so a finger sliding off the joystick keeps
      // dragging it.
      if (auto it = grips_.find(e.id); it != grips_.end()) it->second.at = e.at;
      return;
    case PointerEvent::Kind::Up:
      grips_.erase(e.id);
      return;
  }
}

SceneObject* OnScreenControls::slot_button(Runtime& runtime, int slot) const {
  // A slot without an operation has no button; the sign is tested before the cast, which would
  // turn -1 into a huge index.
  if (slot < 0 || static_cast<std::size_t>(slot) >= slot_operations_.size()) return nullptr;
  return shown_button(runtime, slot_operations_[static_cast<std::size_t>(slot)]);
}

// A slot taps its button at the button's centre, as a finger would, so
// whatever lies over the button takes the tap instead.
void OnScreenControls::press_slots(Runtime& runtime, WindowInput& input,
                                   const std::function<bool(glm::vec2)>& taken_by_ad) {
  const Canvas canvas = ui(runtime).canvas();
  for (int slot : input.take_slot_presses()) {
    SceneObject* button = slot_button(runtime, slot);
    if (!button) continue;
    const glm::vec2 centre = widget_rect(*button, canvas).centre();
    if (!taken_by_ad(centre)) runtime.input().taps.push_back(centre);
  }
}

void OnScreenControls::press_back(Runtime& runtime, WindowInput& input,
                                  const std::function<bool(glm::vec2)>& taken_by_ad) {
  // Presses are taken even when no button is shown, so an old one cannot fire when a button
  // appears later.
  const int presses = input.take_back_presses();
  if (!input.back_held()) back_taken_ = false;
  if (presses == 0) return;
  // A new press is judged afresh, even if the key was let go and pressed again between two frames.
  back_taken_ = false;
  const Canvas canvas = ui(runtime).canvas();
  for (const std::string& operation : back_operations_) {
    SceneObject* button = shown_button(runtime, operation);
    if (!button) continue;
    const glm::vec2 centre = widget_rect(*button, canvas).centre();
    if (!taken_by_ad(centre)) runtime.input().taps.push_back(centre);
    // Set even when an ad took the tap: a press aimed at a shown button does not also count as the
    // back key. It lasts until the key is seen released.
    back_taken_ = true;
    return;
  }
}

void OnScreenControls::light_held(Runtime& runtime, const WindowInput& input) {
  // Rebuilt from nothing each frame, so letting go needs no step of its own to unlight a button.
  lit_.clear();
  for (const auto& [id, grip] : grips_) {
    if (grip.widget) lit_.push_back(grip.widget);
  }
  for (int slot = 0; slot < WindowInput::kSlots; ++slot) {
    if (!input.slot_held(slot)) continue;
    if (SceneObject* button = slot_button(runtime, slot)) lit_.push_back(button);
  }
}

// A pointer on the knob drags it from the joystick's centre, a full radius
// being the stick's full travel; with none, the keys and the stick push it.
void OnScreenControls::drag_stick(Runtime& runtime, const WindowInput& input) {
  glm::vec2 drag = input.direction();
  stick_held_ = false;
  Joystick* stick = runtime.find_active<Joystick>();
  const auto grip = std::find_if(grips_.begin(), grips_.end(),
                                 [](const auto& g) { return g.second.on == Grip::On::Stick; });
  if (stick && grip != grips_.end()) {
    const Canvas canvas = ui(runtime).canvas();
    const glm::vec2 offset = grip->second.at - widget_rect(stick->object(), canvas).centre();
    // Radius times canvas scale gives the travel in pixels: radius 100 at scale 0.5 is 50, so a
    // pointer 25 right of and 50 above the centre gives (0.5, 1). The floor of one pixel prevents
    // a division by zero.
    const float travel = std::max(stick->radius * canvas.scale, 1.0f);
    drag = glm::vec2(offset.x, -offset.y) / travel;  // the screen's y grows downwards
    stick_held_ = true;
  }
  // Keys and the gamepad stick count as holding it too, though no pointer does.
  stick_held_ = stick_held_ || drag != glm::vec2(0);
  InputState& state = runtime.input();
  state.axes[kStickHorizontalInput] = drag.x;
  state.axes[kStickVerticalInput] = drag.y;
}

void OnScreenControls::hold_car_buttons(Runtime& runtime, const WindowInput& input) {
  CarControlPanel* panel = runtime.find_active<CarControlPanel>();
  if (!panel) return;
  const glm::vec2 d = input.direction();
  const float keys_x = input.button_direction().x;
  // The entries must stay in the order of the panel's kButtons, since the loop below pairs them by
  // index.
  const bool by_keys[] = {d.y > 0.5f || input.gas_trigger(), d.y < -0.5f || input.brake_trigger(),
                          keys_x<-0.5f, keys_x> 0.5f};
  for (std::size_t i = 0; i < CarControlPanel::kButtons.size(); ++i) {
    const std::string name = CarControlPanel::kButtons[i];
    // A key and a finger may hold the same button; it is released only when neither does.
    const bool wanted = by_keys[i] || std::any_of(grips_.begin(), grips_.end(), [&](const auto& g) {
                          return g.second.on == Grip::On::CarButton && g.second.button == name;
                        });
    // The panel is told of changes only, so a button held for many frames is pressed once.
    if (wanted == panel->held(name)) continue;
    if (wanted) {
      panel->press(name);
    } else {
      panel->release(name);
    }
  }
  steer_by_stick(runtime, input.stick().x);
}

// The stick steers by how far it leans, exactly, where the keys and buttons
// turn the panel's wheel in over a moment; once back at rest it lets go.
void OnScreenControls::steer_by_stick(Runtime& runtime, float lean) {
  // At rest the axis is left alone, so the panel's own steering is not overwritten. The frame in
  // which the stick returns still passes, writing one final 0: leans of 0.4, 0, 0 write 0.4, then
  // 0, then nothing.
  if (lean == 0 && !stick_steering_) return;
  runtime.input().axes[kSteeringAxis] = lean;
  stick_steering_ = lean != 0;
}

}  // namespace curb
