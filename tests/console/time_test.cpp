/*
 * Advances the game by frames, by game seconds or by real seconds, and checks the counters that
 * come back. A frame lasts 1/60 s of real time, and game time grows by that times the time scale.
 * The tests build on running totals, so changing one step shifts the expected numbers after it.
 */
#include <gtest/gtest.h>

#include "tests/console/console_fixture.h"

namespace curb::console::testing {
namespace {

using nlohmann::ordered_json;

TEST_F(ConsoleTest, FramesSecondsAndRealtimeAnswerTheTimeFields) {
  EXPECT_EQ(ok("time"),
            ordered_json::parse(R"({"frame": 0, "time": 0.0, "real_time": 0.0, "time_scale": 1})"));
  auto t = ok("frames 30");
  EXPECT_EQ(t["frame"], 30);
  // 30 frames of 1/60 s make 0.5 s; the tolerance absorbs the rounding of summed fractions.
  EXPECT_NEAR(t["time"].get<double>(), 0.5, 1e-9);

  t = ok("seconds 1");  // exactly 60 frames at 1/60 s, not 61
  EXPECT_EQ(t["frame"], 90);
  EXPECT_NEAR(t["time"].get<double>(), 1.5, 1e-9);

  t = ok("timescale 0.5");
  EXPECT_EQ(t["time_scale"], 0.5);
  t = ok("seconds 1");  // half speed: twice the frames
  // At scale 0.5 a frame adds 1/120 s of game time, so one second takes 120 frames: 90 + 120 =
  // 210. Real time is then 210 / 60 = 3.5 s, and game time 2.5 s.
  EXPECT_EQ(t["frame"], 210);
  EXPECT_NEAR(t["real_time"].get<double>(), 3.5, 1e-9);

  ok("timescale 0");
  t = ok("realtime 0.25");  // real time runs on while paused
  // 0.25 s of real time is 15 frames, so 210 + 15 = 225, while game time stays at 2.5 s.
  EXPECT_EQ(t["frame"], 225);
  EXPECT_NEAR(t["time"].get<double>(), 2.5, 1e-9);
  EXPECT_NEAR(t["real_time"].get<double>(), 3.75, 1e-9);
  EXPECT_EQ(ok("frames 0")["frame"], 225);
}

TEST_F(ConsoleTest, SecondsRefusesWhenGameTimeStandsStill) {
  ok("timescale 0");
  EXPECT_EQ(fail("seconds 1"), "seconds: game time stands still: the time scale is 0");
  // Refused before any frame ran.
  EXPECT_EQ(ok("time")["frame"], 0);

  // The game pausing itself during the wait ends it with an error, not a hang.
  ok("timescale 1");
  ok("new A");
  ok("add /A Probe");
  // Fires after 0.5 s of game time, which is frame 30 of the 120 that "seconds 2" would need. From
  // then on game time cannot reach its goal, so the wait has to notice the scale during its run
  // and not just at the start.
  rt.call_later(
      *rt.find_component<Probe>(true), 0.5, [&] { rt.time().set_time_scale(0); }, "pause");
  const std::string error = fail("seconds 2");
  EXPECT_NE(error.find("the game set the time scale to 0 at frame 30"), std::string::npos) << error;
}

TEST_F(ConsoleTest, TimeCommandsRefuseBadCounts) {
  struct Row {
    const char* line;
    const char* error;
  };
  // The limit of 1000000 is itself allowed, so 1000001 is the first count refused. For seconds the
  // limit applies to the resulting frames: 1e9 s would be 60 times as many.
  const Row rows[] = {
      {"frames", "missing N (usage: frames N)"},
      {"frames ten", "N must be a whole number, not \"ten\""},
      {"frames 1.5", "N must be a whole number"},
      {"frames -1", "N must be from 0 to 1000000"},
      {"frames 1000001", "N must be from 0 to 1000000"},
      {"frames 1 2", "too many arguments"},
      {"seconds -1", "S must not be negative"},
      {"seconds 1e9", "would take more than 1000000 frames"},
      {"seconds inf", "S must be a number"},
      {"realtime 1e9", "would take more than 1000000 frames"},
      {"timescale -1", "the time scale must be from 0 to 100"},
      {"timescale", "missing value"},
      {"time now", "too many arguments"},
  };
  for (const Row& row : rows) {
    const std::string error = fail(row.line);
    EXPECT_NE(error.find(row.error), std::string::npos) << row.line << " -> " << error;
  }
  // Even "frames 1 2", whose first argument is valid, must not advance the game.
  EXPECT_EQ(ok("time")["frame"], 0);
}

}  // namespace
}  // namespace curb::console::testing
