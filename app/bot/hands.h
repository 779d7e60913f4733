#pragma once

#include <glm/glm.hpp>

#include "engine/core/input.h"

namespace curb::bot {

// What the bot does to the game: the same control state a person's fingers
// write through the on-screen controls. A tap at a point of the screen, the
// joystick's drag, and the car's pedals and steering as its panel writes them.
class Hands {
 public:
  explicit Hands(InputState& input) : input_(input) {}

  void tap(glm::vec2 at) { input_.taps.push_back(at); }
  // x to the right, y ahead, each -1 to 1 (the stick's full travel).
  void stick(glm::vec2 drag);
  void pedals(float throttle, float steering, float brake);
  // Nothing held: the stick back at rest and the feet off the pedals.
  void let_go();

 private:
  InputState& input_;
};

}  // namespace curb::bot
