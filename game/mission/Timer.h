#pragma once

#include "engine/core/component.h"

namespace game {

// A once-per-second countdown whose seconds left survive the game run in the
// preferences store.
class Timer : public curb::Component {
 public:
  static constexpr const char* kTypeName = "Timer";

  float nextUsage = 0;
  float delay = 1.0f;
  float trigerTimer = 600.0f;
  bool triger = false;
  float remaningTime = 10.0f;

  void on_started() override;
  void on_frame() override;
  void showCounter();
};

}  // namespace game
