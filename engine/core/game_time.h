#pragma once

#include <cstdint>

namespace curb {

// The frame's view of time. Game time advances by real frame time × time scale;
// real time always advances.
class GameTime {
 public:
  static constexpr double kFixedStep = 0.02;

  // Game seconds since the game started (at the start of this frame).
  double time() const { return time_; }
  // Game seconds of this frame; inside physics-step hooks, the fixed step.
  float delta() const { return static_cast<float>(in_fixed_step_ ? kFixedStep : delta_); }
  // The frame's game seconds unrounded: what the fixed steps are counted from
  // (as a float, 0.02 falls short of 0.02 and a step would go missing).
  double frame_delta() const { return delta_; }
  double real_time() const { return real_time_; }
  float time_scale() const { return scale_; }
  void set_time_scale(float scale) { scale_ = scale < 0 ? 0 : scale; }
  std::int64_t frame() const { return frame_; }

  // The runtime's side.
  void advance(double real_seconds) {
    real_time_ += real_seconds;
    delta_ = real_seconds * scale_;
    time_ += delta_;
    ++frame_;
  }
  void set_in_fixed_step(bool in_step) { in_fixed_step_ = in_step; }

 private:
  double time_ = 0;
  double delta_ = 0;
  double real_time_ = 0;
  float scale_ = 1;
  std::int64_t frame_ = 0;
  bool in_fixed_step_ = false;
};

}  // namespace curb
