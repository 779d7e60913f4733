/*
 * Measures a frame as the steady time between successive calls; the first has no predecessor, so
 * it reports a sixtieth.
 */
#include "engine/core/clock.h"

#include <algorithm>

namespace curb {

double SteadyClock::frame_seconds() {
  const auto now = std::chrono::steady_clock::now();
  if (!started_) {
    started_ = true;
    last_ = now;
    return 1.0 / 60.0;
  }
  const double seconds = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  return std::clamp(seconds, 0.0, 0.25);
}

}  // namespace curb
