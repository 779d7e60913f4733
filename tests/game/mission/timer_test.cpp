/*
 * Runs Timer frame by frame against a fresh store and checks the seconds it keeps under
 * "RemaningTime". It takes a step per second of game time, writing the lowered value back; once
 * nothing is left it sets triger, reloads its own field to 600 and stops without storing that.
 */
#include "game/mission/Timer.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/scene/schema.h"
#include "game/mission/register.h"
#include "tests/support/temp_prefs.h"

namespace game {
namespace {

struct TimerTest : ::testing::Test {
  curb::Runtime rt;
  curb::testing::TempPrefs prefs{rt};

  Timer& place() { return rt.create_object("clock").add<Timer>(); }
  bool stored() const { return prefs->has("RemaningTime"); }
  float stored_value() const { return prefs->get_float("RemaningTime"); }
};

TEST_F(TimerTest, NothingStoredRunsOutOnTheFirstFrameWithoutWriting) {
  Timer& timer = place();
  rt.run_frame();
  EXPECT_TRUE(timer.triger);
  EXPECT_FLOAT_EQ(timer.remaningTime, 600.0f);
  EXPECT_FALSE(stored());
  rt.run_frames(120);
  EXPECT_FLOAT_EQ(timer.remaningTime, 600.0f);
  EXPECT_FALSE(stored());
}

TEST_F(TimerTest, CountsTheStoredSecondsDownOncePerSecondAndStops) {
  prefs->set_float("RemaningTime", 3.0f);
  Timer& timer = place();
  rt.run_frame();  // the first frame is past the first step's time
  EXPECT_FLOAT_EQ(stored_value(), 2.0f);
  // The first step fell on frame 1 and the next is due 60 frames later, so 59 more frames change
  // nothing and the 60th does.
  rt.run_frames(59);
  EXPECT_FLOAT_EQ(stored_value(), 2.0f);
  rt.run_frame();
  EXPECT_FLOAT_EQ(stored_value(), 1.0f);
  rt.run_frames(60);
  EXPECT_FLOAT_EQ(stored_value(), 0.0f);
  // Storing zero is not yet the end; the timer notices it on the following frame.
  EXPECT_FALSE(timer.triger);
  rt.run_frame();
  EXPECT_TRUE(timer.triger);
  EXPECT_FLOAT_EQ(timer.remaningTime, 600.0f);
  rt.run_frames(180);
  EXPECT_FLOAT_EQ(stored_value(), 0.0f);  // the reload to 600 is never stored
}

TEST_F(TimerTest, ATimerCreatedWhilePausedTakesNoStepUntilTheGameResumes) {
  // Created at the very start, and after ten seconds of play: game time past
  // its first step's time must not make it step while paused.
  for (int played : {0, 600}) {
    SCOPED_TRACE(std::to_string(played) + " frames played before the pause");
    // Each case has its own runtime and store, so the second starts at five seconds again and with
    // its own game time.
    curb::Runtime run;
    curb::testing::TempPrefs store{run};
    store->set_float("RemaningTime", 5.0f);
    run.run_frames(played);
    run.time().set_time_scale(0);
    Timer& timer = run.create_object("clock").add<Timer>();
    run.run_frames(300);
    EXPECT_FLOAT_EQ(store->get_float("RemaningTime"), 5.0f);
    EXPECT_FLOAT_EQ(timer.remaningTime, 5.0f);
    run.time().set_time_scale(1);
    // The pause is not made up for: 300 frames went by, yet resuming takes a single step, from 5
    // to 4.
    run.run_frame();
    EXPECT_FLOAT_EQ(store->get_float("RemaningTime"), 4.0f);
  }
}

TEST_F(TimerTest, ShowCounterLogsTheNextStepTime) {
  // The method is invoked by its name below, which goes through the registered schemas.
  register_mission_schemas(curb::schemas(rt));
  prefs->set_float("RemaningTime", 5.0f);
  Timer& timer = place();
  rt.manual_clock()->set_frame_seconds(0.25);
  rt.run_frame();
  curb::invoke(timer, "showCounter");
  // The first frame ends at 0.25 s of game time and takes a step, so the next one is due a second
  // later, at 1.25.
  EXPECT_EQ(rt.debug_log().lines(), (std::vector<std::string>{"Current Timer = 1.25"}));
}

}  // namespace
}  // namespace game
