#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>

#include <glm/glm.hpp>

namespace curb {

// One pointer on the window: the mouse's left button, or one finger.
struct PointerEvent {
  enum class Kind { Down, Move, Up };
  Kind kind;
  std::int64_t id;  // kMouse, or the finger's own id
  glm::vec2 at;     // drawable pixels from the top-left
};

// What a person does to the window, as it comes: keys held, a gamepad's stick,
// triggers and buttons, and pointers going down, moving and coming up. Keys are
// taken by position (scancode), so the same keys steer on every keyboard
// layout. OnScreenControls turns this into what a finger would do on the
// game's controls.
class WindowInput {
 public:
  static constexpr std::int64_t kMouse = -1;
  static constexpr int kSlots = 4;

  // `drawable` is the window's size in pixels, `pixels_per_point` scales the
  // mouse's window coordinates to them (above 1 on high-density screens).
  void handle(const SDL_Event& event, glm::ivec2 drawable, glm::vec2 pixels_per_point);

  // Where the keys, the D-pad and the left stick point: x to the right, y ahead,
  // each -1 to 1.
  glm::vec2 direction() const;
  // The keys' and the D-pad's direction alone, and the left stick's alone.
  glm::vec2 button_direction() const;
  glm::vec2 stick() const { return stick_; }
  // The triggers pressed past half way: the right one is the gas, the left one
  // the brake.
  bool gas_trigger() const { return right_trigger_ > 0.5f; }
  bool brake_trigger() const { return left_trigger_ > 0.5f; }
  // Escape or the gamepad's Back.
  bool back_held() const;
  // How often the back key went down since the last take: a tap quicker than
  // a frame still counts.
  int take_back_presses();
  // M: the mute key.
  bool mute_held() const { return held_[SDL_SCANCODE_M]; }
  // The number keys 1 to 4 and the gamepad's A, B, X and Y are slots 0 to 3.
  bool slot_held(int slot) const;
  // Slots pressed since the last take, in order (a held key repeats nothing).
  std::vector<int> take_slot_presses();
  std::vector<PointerEvent> take_pointer_events();
  // F11 was pressed since the last take.
  bool take_fullscreen_toggle();
  // F9 was pressed since the last take.
  bool take_keep_recording();
  bool close_requested() const { return close_; }

 private:
  void key(const SDL_KeyboardEvent& event, bool down);
  void pad_button(Uint8 button, bool down);
  void pad_axis(Uint8 axis, Sint16 value);
  void pointer(PointerEvent::Kind kind, std::int64_t id, glm::vec2 at);
  void let_go();
  float keys(SDL_Scancode plus_a, SDL_Scancode plus_b, SDL_Scancode minus_a,
             SDL_Scancode minus_b) const;

  bool held_[SDL_NUM_SCANCODES] = {};
  bool pad_held_[SDL_CONTROLLER_BUTTON_MAX] = {};
  glm::vec2 stick_{0};
  float left_trigger_ = 0;
  float right_trigger_ = 0;
  bool mouse_down_ = false;
  std::vector<int> slot_presses_;
  int back_presses_ = 0;
  std::vector<PointerEvent> pointers_;
  bool fullscreen_toggle_ = false;
  bool keep_recording_ = false;
  bool close_ = false;
};

}  // namespace curb
