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
  rt.run_frames(59);
  EXPECT_FLOAT_EQ(stored_value(), 2.0f);
  rt.run_frame();
  EXPECT_FLOAT_EQ(stored_value(), 1.0f);
  rt.run_frames(60);
  EXPECT_FLOAT_EQ(stored_value(), 0.0f);
  EXPECT_FALSE(timer.triger);
  rt.run_frame();
  EXPECT_TRUE(timer.triger);
  EXPECT_FLOAT_EQ(timer.remaningTime, 600.0f);
  rt.run_frames(180);
  EXPECT_FLOAT_EQ(stored_value(), 0.0f);  // the reload to 600 is never stored
}

TEST_F(TimerTest, PausedGameTakesNoStep) {
  prefs->set_float("RemaningTime", 5.0f);
  Timer& timer = place();
  rt.time().set_time_scale(0);
  rt.run_frames(300);
  EXPECT_FLOAT_EQ(stored_value(), 5.0f);
  EXPECT_FLOAT_EQ(timer.remaningTime, 5.0f);
  rt.time().set_time_scale(1);
  rt.run_frame();
  EXPECT_FLOAT_EQ(stored_value(), 4.0f);
}

TEST_F(TimerTest, ShowCounterLogsTheNextStepTime) {
  register_mission_schemas(curb::schemas(rt));
  prefs->set_float("RemaningTime", 5.0f);
  Timer& timer = place();
  rt.manual_clock()->set_frame_seconds(0.25);
  rt.run_frame();
  curb::invoke(timer, "showCounter");
  EXPECT_EQ(rt.debug_log().lines(), (std::vector<std::string>{"Current Timer = 1.25"}));
}

}  // namespace
}  // namespace game
