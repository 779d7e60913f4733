#pragma once

#include <vector>

#include <SDL.h>

#include <glm/glm.hpp>

namespace curb {

struct InputState;

// Turns the window's events into the game's plain control state: a left click
// is a tap, Escape is the back key, W/S and the up/down arrows drive the
// "Vertical" axis, A/D and left/right the "Horizontal" one. Keys are taken by
// position (scancode), so the same keys steer on every keyboard layout.
class WindowInput {
 public:
  // `pixels_per_point` scales the event's window coordinates to the drawable's
  // pixels (above 1 on high-density screens).
  void handle(const SDL_Event& event, glm::vec2 pixels_per_point);
  // Writes this frame's state: the taps since the last write are added, the
  // axes and the back key set from the keys held now.
  void write(InputState& input);
  bool close_requested() const { return close_; }

 private:
  void key(SDL_Scancode code, bool down);
  float axis(SDL_Scancode plus_a, SDL_Scancode plus_b, SDL_Scancode minus_a,
             SDL_Scancode minus_b) const;

  bool held_[SDL_NUM_SCANCODES] = {};
  std::vector<glm::vec2> taps_;
  bool close_ = false;
};

}  // namespace curb
