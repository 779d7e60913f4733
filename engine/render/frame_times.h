#pragma once

#include <string>
#include <vector>

namespace curb {

// What a run of frames cost, in seconds a frame.
struct FrameTimes {
  double median = 0;
  double p99 = 0;  // 99 % of the frames took at most this
};

// Nearest-rank percentiles; zeros for no frames.
FrameTimes frame_times(std::vector<double> seconds);

// "600 frames at 1280x720 (x11): median 7.21 ms, 99th percentile 10.90 ms,
// resident 156.2 MB": the process's resident memory after them, so runs of
// different lengths show whether the window holds on to memory.
std::string describe(const FrameTimes& times, std::size_t frames, int width, int height,
                     const std::string& driver, double resident_bytes);

// A frame whose end switched in another scene; `frame` counts from 1.
struct SceneSwitch {
  std::size_t frame = 0;
  std::string scene;
};

// A line for each switch, "switch to Level1 in frame 412: 31.20 ms, 1.62 times
// the median of its 300 frames": the frame whose end switched draws the new
// scene first, its meshes and all, and the scene's frames run from there to the
// next switch or the last frame.
std::vector<std::string> describe_switches(const std::vector<double>& seconds,
                                           const std::vector<SceneSwitch>& switches);

// The process's resident memory now, in bytes; 0 where it cannot be read.
double resident_bytes();

}  // namespace curb
