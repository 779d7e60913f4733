#pragma once

#include <chrono>

namespace curb {

// Where a frame's real duration comes from.
class Clock {
 public:
  virtual ~Clock() = default;
  // Real seconds since the previous frame.
  virtual double frame_seconds() = 0;
};

// Headless and in tests: every frame lasts the same, set by hand.
class ManualClock : public Clock {
 public:
  explicit ManualClock(double seconds_per_frame = 1.0 / 60.0) : step_(seconds_per_frame) {}
  double frame_seconds() override { return step_; }
  void set_frame_seconds(double seconds) { step_ = seconds; }
  double step() const { return step_; }

 private:
  double step_;
};

// In the window: the steady clock, with a long stall (a dragged window, a
// debugger) counted as at most a quarter of a second.
class SteadyClock : public Clock {
 public:
  double frame_seconds() override;

 private:
  std::chrono::steady_clock::time_point last_{};
  bool started_ = false;
};

}  // namespace curb
