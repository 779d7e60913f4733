/*
 * Turns SDL events into two kinds of input: state that lasts (held keys and buttons, the stick,
 * the triggers) and things that wait to be fetched (presses, pointer events, one-shot flags).
 * handle() passes each event on to key(), pad_button(), pad_axis() or pointer(), and the take_
 * methods hand over what has gathered and clear it. The window handles all waiting events before
 * it takes anything, so a key pressed and released between two frames still counts as a press,
 * though it no longer reads as held.
 */
#include "engine/render/window_input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <utility>

namespace curb {
namespace {

// The position is the slot number, here and in kSlotButtons: key 1 and button A are both slot 0.
// Scancodes name places on the keyboard, so the layout does not matter.
constexpr std::array<SDL_Scancode, WindowInput::kSlots> kSlotKeys = {
    SDL_SCANCODE_1, SDL_SCANCODE_2, SDL_SCANCODE_3, SDL_SCANCODE_4};
constexpr std::array<SDL_GameControllerButton, WindowInput::kSlots> kSlotButtons = {
    SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y};
// A resting stick never sits exactly at its centre.
constexpr float kDeadZone = 0.2f;

// Raw values go down to -32768, which would come out just below -1 without the clamp. What lies
// outside the dead zone is not rescaled: raw 6553 gives 0, raw 6554 about 0.2.
float stick_value(Sint16 raw) {
  const float v = std::max(-1.0f, static_cast<float>(raw) / 32767.0f);
  return std::abs(v) < kDeadZone ? 0.0f : v;
}

}  // namespace

// Pointer positions are queued in drawable pixels. The mouse reports window points, so 100 at a
// scale of 2 becomes 200; a finger reports a fraction of the window, so 0.5 of a drawable 1280
// wide becomes 640.
void WindowInput::handle(const SDL_Event& event, glm::ivec2 drawable, glm::vec2 pixels_per_point) {
  const glm::vec2 size(drawable);
  switch (event.type) {
    case SDL_QUIT:
      close_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) close_ = true;
      // Keys and buttons released while another window had focus never send
      // their key-up.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) let_go();
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      key(event.key, event.type == SDL_KEYDOWN);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      pad_button(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      pad_axis(event.caxis.axis, event.caxis.value);
      break;
    // The mouse events SDL makes up from fingers would press everything twice.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) break;
      mouse_down_ = event.type == SDL_MOUSEBUTTONDOWN;
      pointer(mouse_down_ ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, kMouse,
              glm::vec2(event.button.x, event.button.y) * pixels_per_point);
      break;
    case SDL_MOUSEMOTION:
      // Only drags are queued; after let_go() the mouse moves nothing until its next press.
      if (!mouse_down_ || event.motion.which == SDL_TOUCH_MOUSEID) break;
      pointer(PointerEvent::Kind::Move, kMouse,
              glm::vec2(event.motion.x, event.motion.y) * pixels_per_point);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const PointerEvent::Kind kind = event.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                                      : event.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                                   : PointerEvent::Kind::Move;
      pointer(kind, static_cast<std::int64_t>(event.tfinger.fingerId),
              glm::vec2(event.tfinger.x, event.tfinger.y) * size);
      break;
    }
    default:
      break;
  }
}

void WindowInput::key(const SDL_KeyboardEvent& event, bool down) {
  const SDL_Scancode code = event.keysym.scancode;
  // The range check guards the index into held_. Without the repeat check, holding Escape would
  // pile up back presses.
  if (code < 0 || code >= SDL_NUM_SCANCODES || event.repeat) return;
  held_[code] = down;
  if (!down) return;
  if (code == SDL_SCANCODE_F11) fullscreen_toggle_ = true;
  if (code == SDL_SCANCODE_ESCAPE) ++back_presses_;
  if (code == SDL_SCANCODE_F9) keep_recording_ = true;
  const auto slot = std::find(kSlotKeys.begin(), kSlotKeys.end(), code);
  if (slot != kSlotKeys.end()) slot_presses_.push_back(static_cast<int>(slot - kSlotKeys.begin()));
}

// All gamepads share pad_held_, so a button already held on one is no new press when another sends
// it.
void WindowInput::pad_button(Uint8 button, bool down) {
  if (button >= SDL_CONTROLLER_BUTTON_MAX) return;
  const bool was = pad_held_[button];
  pad_held_[button] = down;
  if (!down || was) return;
  if (button == SDL_CONTROLLER_BUTTON_BACK) ++back_presses_;
  const auto slot = std::find(kSlotButtons.begin(), kSlotButtons.end(), button);
  if (slot != kSlotButtons.end()) {
    slot_presses_.push_back(static_cast<int>(slot - kSlotButtons.begin()));
  }
}

void WindowInput::pad_axis(Uint8 axis, Sint16 value) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      stick_.x = stick_value(value);
      break;
    case SDL_CONTROLLER_AXIS_LEFTY:
      stick_.y = -stick_value(value);  // the stick reports down as positive
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      left_trigger_ = stick_value(value);
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      right_trigger_ = stick_value(value);
      break;
    default:
      break;
  }
}

void WindowInput::pointer(PointerEvent::Kind kind, std::int64_t id, glm::vec2 at) {
  pointers_.push_back(PointerEvent{kind, id, at});
}

// Presses already queued stay queued. The stick reads as centred until its next axis event, and a
// mouse drag is ended with an Up so that no control stays held.
void WindowInput::let_go() {
  std::fill(std::begin(held_), std::end(held_), false);
  std::fill(std::begin(pad_held_), std::end(pad_held_), false);
  stick_ = glm::vec2(0);
  left_trigger_ = right_trigger_ = 0;
  if (!mouse_down_) return;
  mouse_down_ = false;
  // Where it was let go does not matter: a held control lets go wherever.
  pointer(PointerEvent::Kind::Up, kMouse, glm::vec2(-1));
}

// Opposite keys cancel out, and two keys for the same side count once.
float WindowInput::keys(SDL_Scancode plus_a, SDL_Scancode plus_b, SDL_Scancode minus_a,
                        SDL_Scancode minus_b) const {
  const float plus = held_[plus_a] || held_[plus_b] ? 1.0f : 0.0f;
  const float minus = held_[minus_a] || held_[minus_b] ? 1.0f : 0.0f;
  return plus - minus;
}

// W with the stick half up makes 1.5, cut to 1. Each axis is clamped alone, so a diagonal can be
// (1, 1).
glm::vec2 WindowInput::direction() const {
  return glm::clamp(button_direction() + stick_, glm::vec2(-1), glm::vec2(1));
}

glm::vec2 WindowInput::button_direction() const {
  glm::vec2 d{keys(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT, SDL_SCANCODE_A, SDL_SCANCODE_LEFT),
              keys(SDL_SCANCODE_W, SDL_SCANCODE_UP, SDL_SCANCODE_S, SDL_SCANCODE_DOWN)};
  d.x += (pad_held_[SDL_CONTROLLER_BUTTON_DPAD_RIGHT] ? 1.0f : 0.0f) -
         (pad_held_[SDL_CONTROLLER_BUTTON_DPAD_LEFT] ? 1.0f : 0.0f);
  d.y += (pad_held_[SDL_CONTROLLER_BUTTON_DPAD_UP] ? 1.0f : 0.0f) -
         (pad_held_[SDL_CONTROLLER_BUTTON_DPAD_DOWN] ? 1.0f : 0.0f);
  return glm::clamp(d, glm::vec2(-1), glm::vec2(1));
}

bool WindowInput::back_held() const {
  return held_[SDL_SCANCODE_ESCAPE] || pad_held_[SDL_CONTROLLER_BUTTON_BACK];
}

// Either device is enough to hold a slot; a number out of range is never held.
bool WindowInput::slot_held(int slot) const {
  if (slot < 0 || slot >= kSlots) return false;
  return held_[kSlotKeys[static_cast<std::size_t>(slot)]] ||
         pad_held_[kSlotButtons[static_cast<std::size_t>(slot)]];
}

int WindowInput::take_back_presses() {
  return std::exchange(back_presses_, 0);
}

std::vector<int> WindowInput::take_slot_presses() {
  return std::exchange(slot_presses_, {});
}

std::vector<PointerEvent> WindowInput::take_pointer_events() {
  return std::exchange(pointers_, {});
}

// A flag, not a count: two presses of F11 before it is taken switch once.
bool WindowInput::take_fullscreen_toggle() {
  return std::exchange(fullscreen_toggle_, false);
}

bool WindowInput::take_keep_recording() {
  return std::exchange(keep_recording_, false);
}

}  // namespace curb
