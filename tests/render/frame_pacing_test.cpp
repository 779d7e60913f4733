#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/frame_pacer.h"
#include "engine/render/frame_times.h"

namespace curb {
namespace {

constexpr double kPeriod = 1.0 / 60;

// Presents frames that each take `work` seconds, sleeping as told; returns
// the times the frames were presented at.
std::vector<double> run(FramePacer& pacer, int frames, double work) {
  std::vector<double> presented;
  double now = 0;
  for (int i = 0; i < frames; ++i) {
    now += work;
    presented.push_back(now);
    const double sleep = pacer.after_present(now);
    EXPECT_GE(sleep, 0) << "frame " << i;
    now += sleep;
  }
  return presented;
}

TEST(FramePacer, SleepsToASteadyRateAndNeverRushesToCatchUp) {
  FramePacer pacer(kPeriod, false);
  const std::vector<double> fast = run(pacer, 62, 0.002);
  EXPECT_NEAR(fast.back() - fast[1], 1.0, 1e-9) << "quick frames come 60 a second";

  // A frame three periods late: the next starts at once, and the ones after
  // it a period apart again, with no burst of frames to make up for it.
  const double late = fast.back() + pacer.after_present(fast.back()) + 3 * kPeriod;
  EXPECT_EQ(pacer.after_present(late), 0);
  EXPECT_NEAR(pacer.after_present(late + 0.002), kPeriod - 0.002, 1e-12);
}

TEST(FramePacer, TrustsVsyncThatWaitsAndSleepsWhereVsyncDoesNot) {
  struct Row {
    const char* what;
    double work;  // the time a frame takes, presenting included
    bool trusted;
  };
  const Row rows[] = {
      {"presenting waits for the display", kPeriod, true},
      {"a slow scene is no sign vsync failed", 3 * kPeriod, true},
      {"frames come four times too fast: vsync does nothing", kPeriod / 4, false},
  };
  for (const Row& row : rows) {
    FramePacer pacer(kPeriod, true);
    const std::vector<double> presented = run(pacer, 120, row.work);
    EXPECT_EQ(pacer.trusts_vsync(), row.trusted) << row.what;
    if (!row.trusted) {
      const double last_second = presented.back() - presented[presented.size() - 61];
      EXPECT_NEAR(last_second, 1.0, 1e-6) << row.what << ": then 60 frames a second";
    }
  }
}

TEST(FramePacer, NoCapNeverSleeps) {
  FramePacer pacer(0, true);
  EXPECT_FALSE(pacer.trusts_vsync());
  for (double now : {0.0, 0.001, 0.002}) {
    EXPECT_EQ(pacer.after_present(now), 0);
    EXPECT_EQ(pacer.after_undrawn(now), 0);
  }
}

// A still screen is not drawn, so nothing waits for the display: the pacer
// keeps the display's rate itself, and a run of quick undrawn frames is no
// sign that vsync failed.
TEST(FramePacer, UndrawnFramesComeAtTheDisplaysRateWhetherOrNotVsyncIsTrusted) {
  for (const bool vsync : {true, false}) {
    FramePacer pacer(kPeriod, vsync);
    const std::vector<double> presented = run(pacer, 40, kPeriod);
    double now = presented.back() + kPeriod;
    std::vector<double> starts;
    for (int i = 0; i < 61; ++i) {
      now += 0.0005;
      now += pacer.after_undrawn(now);
      starts.push_back(now);
    }
    EXPECT_NEAR(starts.back() - starts.front(), 1.0, 1e-9)
        << "vsync " << vsync << ": sixty undrawn frames a second";
    EXPECT_EQ(pacer.trusts_vsync(), vsync);
    run(pacer, 40, kPeriod);
    EXPECT_EQ(pacer.trusts_vsync(), vsync) << "the still spell is no sign vsync failed";
  }
}

TEST(FrameTimes, MedianAndNinetyNinthPercentileByNearestRank) {
  struct Row {
    std::vector<double> seconds;
    double median, p99;
  };
  std::vector<double> hundred;
  for (int i = 100; i >= 1; --i) hundred.push_back(i / 1000.0);
  const Row rows[] = {
      {{}, 0, 0},
      {{0.004}, 0.004, 0.004},
      {{0.003, 0.001, 0.002}, 0.002, 0.003},
      {hundred, 0.050, 0.099},
  };
  for (const Row& row : rows) {
    const FrameTimes t = frame_times(row.seconds);
    EXPECT_DOUBLE_EQ(t.median, row.median) << row.seconds.size() << " frames";
    EXPECT_DOUBLE_EQ(t.p99, row.p99) << row.seconds.size() << " frames";
  }
  EXPECT_EQ(describe(FrameTimes{0.00721, 0.0109}, 600, 1280, 720, "x11", 156.2e6),
            "600 frames at 1280x720 (x11): median 7.21 ms, 99th percentile 10.90 ms, resident "
            "156.2 MB");
  EXPECT_GT(resident_bytes(), 1e6) << "this test program holds more than a megabyte";
}

// Each switch's frame against the frames of the scene it switched in, up to
// the next switch: a level's loading hitch is not hidden by the cheap menu
// frames before it, nor by the next scene's.
TEST(FrameTimes, ASwitchFrameIsMeasuredAgainstItsOwnScenesFrames) {
  const std::vector<double> seconds = {0.005, 0.005, 0.030, 0.010, 0.010, 0.012, 0.040, 0.020};
  const std::vector<SceneSwitch> switches = {{3, "Level1"}, {7, "Game Over"}};
  EXPECT_EQ(describe_switches(seconds, switches),
            (std::vector<std::string>{
                "switch to Level1 in frame 3: 30.00 ms, 3.00 times the median of its 4 frames",
                "switch to Game Over in frame 7: 40.00 ms, 2.00 times the median of its 2 "
                "frames"}));
  EXPECT_TRUE(describe_switches(seconds, {}).empty());
}

}  // namespace
}  // namespace curb
