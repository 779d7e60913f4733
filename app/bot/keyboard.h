#pragma once

#include <memory>

#include "engine/core/runtime.h"

namespace curb::bot {

// The keys a driver holds: W (gas), S (brake), A (left) and D (right).
enum class DriveKey { Gas, Brake, Left, Right };

// A keyboard the bot's keys player presses, read by the game through the
// window's own key mapping as a person's keys are.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  virtual void press(DriveKey key, bool down) = 0;
  // Every frame while keys may be held: what they do to the on-screen
  // controls, where no window does it.
  virtual void before_frame(Runtime& runtime) = 0;
};

}  // namespace curb::bot
