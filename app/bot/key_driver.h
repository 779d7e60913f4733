#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>

#include "app/bot/keyboard.h"
#include "engine/core/runtime.h"

namespace curb::bot {

// A timed route run as a person drives it at the keyboard: W held, let go
// when the way turns sharply (S then too), and A or D tapped for as long as
// the pointer on the bonnet leads off the car's nose (or a prop in sight
// does, while the score is short of the target), then a fresh look. It sees
// only what the screen shows (the pointer and the car, the props in the view,
// the score and target labels), acts on what it saw a reaction time ago (0.25
// to 0.4 s, drawn from its seed) and holds or leaves a key at least 0.1 s.
class KeyDriver {
 public:
  static constexpr double kReactionSeconds = 0.25;
  static constexpr double kHoldSeconds = 0.1;

  explicit KeyDriver(std::uint32_t seed) : random_(seed == 0 ? 1 : seed) {}

  int score() const { return score_; }
  int target() const { return target_; }

  void drive(Runtime& runtime, Keyboard& keys);
  // Every key let go at once, as the hands leave the keyboard with the level.
  void let_go(Keyboard& keys);

 private:
  struct Sight {
    double time = 0;
    // Degrees from the car's nose to where it should go, to the right: where
    // the pointer on the bonnet leads, or a prop in sight.
    float off_course = 0;
  };

  std::optional<Sight> look(Runtime& runtime) const;
  // The last look taken a reaction time ago or longer.
  const Sight* seen(double now) const;
  void hold(Keyboard& keys, DriveKey key, bool down, double now);
  double next_reaction();

  std::deque<Sight> sights_;
  std::array<bool, 4> held_{};
  std::array<double, 4> changed_{-1, -1, -1, -1};
  double reaction_ = kReactionSeconds;
  // When the tap of the wheel under way ends.
  double tap_end_ = -1;
  std::uint32_t random_;
  int score_ = 0;
  int target_ = 0;
};

}  // namespace curb::bot
