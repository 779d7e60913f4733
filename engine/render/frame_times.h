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

// "switch to Level1 in frame 1: 27.31 ms, 3.02 times the median": the frame
// whose end switched scenes draws the new scene first, its meshes and all.
std::string describe_switch(const std::string& scene, std::size_t frame, double seconds,
                            double median);

// The process's resident memory now, in bytes; 0 where it cannot be read.
double resident_bytes();

}  // namespace curb
