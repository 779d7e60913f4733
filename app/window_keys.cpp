/*
 * Turns the bot's drive keys into SDL key events. With a window they join SDL's event queue;
 * headless, they go straight into a WindowInput, which before_frame applies to the runtime.
 */
#include "app/window_keys.h"

#include <SDL.h>

#include "engine/render/on_screen_controls.h"
#include "engine/render/window_input.h"

namespace curb::app {
namespace {

SDL_Event key_event(bot::DriveKey key, bool down) {
  // Indexed by the DriveKey's value, so the order here must follow that enum's: value 0 gives W.
  constexpr SDL_Scancode kCodes[] = {SDL_SCANCODE_W, SDL_SCANCODE_S, SDL_SCANCODE_A,
                                     SDL_SCANCODE_D};
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = kCodes[static_cast<int>(key)];
  return e;
}

class WindowKeys : public bot::Keyboard {
 public:
  void press(bot::DriveKey key, bool down) override {
    SDL_Event e = key_event(key, down);
    SDL_PushEvent(&e);
  }
  void before_frame(Runtime&) override {}
};

class HeadlessKeys : public bot::Keyboard {
 public:
  void press(bot::DriveKey key, bool down) override {
    input_.handle(key_event(key, down), {1, 1}, {1, 1});
  }
  // A press only changes input_; the runtime gets it here, so this must run before the frame meant
  // to see it.
  void before_frame(Runtime& runtime) override {
    controls_.apply(runtime, input_, [](glm::vec2) { return false; });
  }

 private:
  WindowInput input_;
  OnScreenControls controls_{{}};
};

}  // namespace

std::unique_ptr<bot::Keyboard> make_keyboard(bool in_window) {
  if (in_window) return std::make_unique<WindowKeys>();
  return std::make_unique<HeadlessKeys>();
}

}  // namespace curb::app
