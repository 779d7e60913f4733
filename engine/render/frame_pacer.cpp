/*
 * Works out how long the caller should sleep after each frame, presented or not. While vsync is
 * trusted, presented frames are counted in windows and get no sleep; undrawn ones are spaced by
 * the deadline, which both calls share.
 */
#include "engine/render/frame_pacer.h"

#include <utility>

namespace curb {

FramePacer::FramePacer(double period, bool vsync_granted)
    : period_(period), vsync_(vsync_granted && period > 0) {}

double FramePacer::after_present(double now) {
  if (period_ <= 0) return 0;
  if (!started_) {
    started_ = true;
    deadline_ = window_start_ = now;
  }
  if (vsync_) {
    // Vsync is judged on presented frames alone.
    if (std::exchange(undrawn_, false)) {
      window_start_ = now;
      window_frames_ = 0;
    }
    // At a period of 0.02 s, 30 frames should span about 0.6 s; under 0.45 s ends the trust for
    // good.
    if (++window_frames_ < kCheckEvery) return 0;
    // Vsync that works brings frames no faster than the display's rate.
    if (now - window_start_ < 0.75 * period_ * window_frames_) vsync_ = false;
    window_start_ = now;
    window_frames_ = 0;
    if (vsync_) return 0;
    deadline_ = now;
  }
  deadline_ += period_;
  if (deadline_ < now) deadline_ = now;
  return deadline_ - now;
}

double FramePacer::after_undrawn(double now) {
  if (period_ <= 0) return 0;
  // No deadline is kept while vsync holds the rate, so the first undrawn frame starts it afresh
  // from now.
  if (!started_ || (vsync_ && !undrawn_)) deadline_ = now;
  started_ = true;
  undrawn_ = true;
  deadline_ += period_;
  if (deadline_ < now) deadline_ = now;
  return deadline_ - now;
}

}  // namespace curb
