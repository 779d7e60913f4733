#pragma once

namespace curb {

// Keeps the window from drawing frames faster than the display shows them, so
// a still screen costs little. Times are in seconds on any steady clock.
//
// Where the driver granted vsync, presenting waits for the display and the
// pacer adds nothing; if frames still come much faster than the refresh rate
// (drivers that grant it and do not wait), it stops trusting vsync and sleeps
// to the rate itself. Sleeping aims at a steady deadline a period apart, and a
// frame that ran late moves the deadline instead of rushing to catch up.
class FramePacer {
 public:
  // `period` of 0 paces nothing.
  FramePacer(double period, bool vsync_granted);

  // Right after a frame was presented at `now`: how long to sleep before
  // starting the next one.
  double after_present(double now);
  // Right after a frame that was not drawn, at `now`: nothing was presented
  // for vsync to hold back, so the pacer keeps the rate itself.
  double after_undrawn(double now);
  bool trusts_vsync() const { return vsync_; }

 private:
  static constexpr int kCheckEvery = 30;

  double period_;
  bool vsync_;
  bool started_ = false;
  double deadline_ = 0;
  // The last frame was not drawn: the pacer, not vsync, kept the rate.
  bool undrawn_ = false;
  double window_start_ = 0;
  int window_frames_ = 0;
};

}  // namespace curb
