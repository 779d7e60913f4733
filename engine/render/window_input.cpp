#include "engine/render/window_input.h"

#include <algorithm>
#include <iterator>

#include "engine/core/input.h"

namespace curb {

void WindowInput::handle(const SDL_Event& event, glm::vec2 pixels_per_point) {
  switch (event.type) {
    case SDL_QUIT:
      close_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) close_ = true;
      // Keys released while another window had focus never send their key-up.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        std::fill(std::begin(held_), std::end(held_), false);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      key(event.key.keysym.scancode, event.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) {
        taps_.push_back(glm::vec2(event.button.x, event.button.y) * pixels_per_point);
      }
      break;
    default:
      break;
  }
}

void WindowInput::key(SDL_Scancode code, bool down) {
  if (code < 0 || code >= SDL_NUM_SCANCODES) return;
  held_[code] = down;
}

float WindowInput::axis(SDL_Scancode plus_a, SDL_Scancode plus_b, SDL_Scancode minus_a,
                        SDL_Scancode minus_b) const {
  const float plus = held_[plus_a] || held_[plus_b] ? 1.0f : 0.0f;
  const float minus = held_[minus_a] || held_[minus_b] ? 1.0f : 0.0f;
  return plus - minus;
}

void WindowInput::write(InputState& input) {
  input.taps.insert(input.taps.end(), taps_.begin(), taps_.end());
  taps_.clear();
  input.back_held = held_[SDL_SCANCODE_ESCAPE];
  input.axes["Vertical"] = axis(SDL_SCANCODE_W, SDL_SCANCODE_UP, SDL_SCANCODE_S, SDL_SCANCODE_DOWN);
  input.axes["Horizontal"] =
      axis(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT, SDL_SCANCODE_A, SDL_SCANCODE_LEFT);
}

}  // namespace curb
