#pragma once

#include <cstdint>
#include <random>

#include "engine/core/runtime.h"

namespace curb::monkey {

// A player who presses everything: each stretch of frames one thing, picked at
// random from its own seed (the game's random numbers are left alone): a tap
// on a shown button or toggle, a click anywhere, the joystick or the car's
// pedals pushed some way, the back key held a moment, or hands off. It writes
// the same control state a person's fingers do, and nothing else.
class RandomPlayer {
 public:
  explicit RandomPlayer(std::uint64_t seed) : random_(seed) {}

  // This frame's control state.
  void before_frame(Runtime& runtime);

 private:
  enum class Act { TapButton, ClickAnywhere, Stick, Pedals, TouchAxes, Back, HandsOff };

  Act pick();
  void begin(Runtime& runtime, Act act);
  float any(float low, float high) { return std::uniform_real_distribution(low, high)(random_); }
  int any(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }
  void tap_a_button(Runtime& runtime);

  std::mt19937_64 random_;
  Act act_ = Act::HandsOff;
  int frames_left_ = 0;
};

}  // namespace curb::monkey
