/*
 * Boils lists of frame durations down to a median and a 99th percentile and words them for a
 * report, for a whole run or for the stretch after each scene switch. Durations stay in seconds
 * until the text is formatted.
 */
#include "engine/render/frame_times.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <unistd.h>

#include <fmt/format.h>

namespace curb {
namespace {

// Needs a sorted, non-empty list. The rank is rounded up and then made an index: of 150 frames a
// share of 0.99 gives 148.5, so rank 149 at index 148. Of 4 frames the median is the second, not a
// mean of two.
double rank(const std::vector<double>& sorted, double share) {
  const auto n = static_cast<double>(sorted.size());
  const auto at = static_cast<std::size_t>(std::max(1.0, std::ceil(share * n))) - 1;
  return sorted[at];
}

}  // namespace

FrameTimes frame_times(std::vector<double> seconds) {
  if (seconds.empty()) return {};
  std::sort(seconds.begin(), seconds.end());
  return FrameTimes{rank(seconds, 0.5), rank(seconds, 0.99)};
}

std::string describe(const FrameTimes& times, std::size_t frames, int width, int height,
                     const std::string& driver, double resident_bytes) {
  return fmt::format(
      "{} frames at {}x{} ({}): median {:.2f} ms, 99th percentile {:.2f} ms, resident {:.1f} MB",
      frames, width, height, driver, times.median * 1e3, times.p99 * 1e3, resident_bytes / 1e6);
}

std::vector<std::string> describe_switches(const std::vector<double>& seconds,
                                           const std::vector<SceneSwitch>& switches) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < switches.size(); ++i) {
    const SceneSwitch& w = switches[i];
    // Also keeps the clamp's lower bound from passing its upper one.
    if (w.frame < 1 || w.frame > seconds.size()) continue;
    // With 10 frames and switches in frames 3 and 6, the first stretch is frames 3 to 5 and the
    // second 6 to 10. Two switches in the same frame still leave the earlier one that single
    // frame.
    const std::size_t end = i + 1 < switches.size()
                                ? std::clamp(switches[i + 1].frame - 1, w.frame, seconds.size())
                                : seconds.size();
    const auto first = seconds.begin() + static_cast<std::ptrdiff_t>(w.frame - 1);
    const std::vector<double> scene(first, seconds.begin() + static_cast<std::ptrdiff_t>(end));
    const double median = frame_times(scene).median;
    lines.push_back(fmt::format(
        "switch to {} in frame {}: {:.2f} ms, {:.2f} times the median of "
        "its {} frames",
        w.scene, w.frame, *first * 1e3, median > 0 ? *first / median : 0, scene.size()));
  }
  return lines;
}

double resident_bytes() {
  std::ifstream statm("/proc/self/statm");
  double total_pages = 0;
  double resident_pages = 0;
  if (!(statm >> total_pages >> resident_pages)) return 0;
  // The kernel counts in pages, so the page size turns the figure into bytes.
  return resident_pages * static_cast<double>(sysconf(_SC_PAGESIZE));
}

}  // namespace curb
