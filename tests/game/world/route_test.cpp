/*
 * Plays the route levels from start to finish: checkpoints add time and turn the pointer to the
 * next stop, and the end point either completes the level or ends it as a crash, depending on the
 * score. Each test starts a route with play_started, touches scene objects by path and then reads
 * the clock, the preferences and the scene name. A result is stored at the moment a level fails,
 * but the change to "Game Over" is seen a frame later. A completion runs for four seconds of game
 * time first, and the level clock goes on counting down meanwhile.
 */
#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "tests/game/mission/route_rig.h"

namespace game::testing {
namespace {

using CheckPointRun = RouteRig;

// The two objects must not share a position: a zero vector has no direction to normalize.
glm::vec3 facing(curb::SceneObject& from, curb::SceneObject& to) {
  return glm::normalize(to.position() - from.position());
}

TEST_F(CheckPointRun, ThreeCheckPointsAddNinetySecondsAndThenPointAtTheEndPoint) {
  play_started(1);
  const char* const route[] = {"/Route 1/Check Point 1", "/Route 1/Check Point 2",
                               "/Route 1/Check Point 3", "/Route 1/End Point"};
  const float start = hud().mytime;
  for (int reached = 0; reached < 3; ++reached) {
    // Both vectors have length 1, so their dot product is 1 only if the pointer looks straight at
    // the stop.
    EXPECT_NEAR(glm::dot(pointer().forward(), facing(pointer(), find(route[reached]))), 1, 1e-4f);
    EXPECT_FALSE(shown(route[reached + 1])) << reached;
    touch(route[reached]);
    EXPECT_FALSE(shown(route[reached])) << reached;
    EXPECT_TRUE(shown(route[reached + 1])) << reached;
    rt.run_frame();
  }
  // Each checkpoint is worth 30 seconds, and the three frames of the loop take 3/60 = 0.05 s off
  // again.
  EXPECT_NEAR(hud().mytime, start + 90 - 3.0f / 60, 1e-3f);
  EXPECT_NEAR(glm::dot(pointer().forward(), facing(pointer(), find(route[3]))), 1, 1e-4f);
  EXPECT_EQ(rt.debug_log().lines(),
            (std::vector<std::string>{"is triggerd", "is triggerd", "is triggerd"}));
}

TEST_F(CheckPointRun, ACheckPointAt45AndAHalfSecondsShowsOneFifteenOnTheNextFrame) {
  play_started(1);
  // The extra sixtieth is used up by the next frame, which leaves 45.5 on the clock. The
  // checkpoint makes that 75.5, and one more frame 75.48, shown as 1:15.
  hud().mytime = 45.5f + 1.0f / 60;
  rt.run_frame();
  EXPECT_EQ(text("/Canvas/Time"), "45Sec");
  touch("/Route 1/Check Point 1");
  rt.run_frame();
  EXPECT_EQ(text("/Canvas/Time"), "1:15");
}

TEST_F(CheckPointRun, TheEndPointCompletesOnTheTargetScoreAndCrashesOnePointShort) {
  struct Row {
    int score;
    bool completes;
  };
  // The target score is 20 and reaching it exactly is enough; 19 is the nearest score that fails.
  for (const Row row : {Row{20, true}, Row{19, false}, Row{35, true}}) {
    play_started(1);
    rt.debug_log().clear();
    // A value no level pays out here, so the check below can tell that completing has not yet
    // written the earnings.
    prefs->set_int("Earning", 77);
    GetPoints::instance->score = row.score;
    for (const char* cp :
         {"/Route 1/Check Point 1", "/Route 1/Check Point 2", "/Route 1/Check Point 3"}) {
      touch(cp);
    }
    touch("/Route 1/End Point");
    EXPECT_EQ(rt.debug_log().contains("nai score hoi"), !row.completes) << row.score;
    if (!row.completes) {
      EXPECT_EQ(result(), std::make_tuple(0, 0, std::string("Crash")));
      rt.run_frame();
      EXPECT_EQ(rt.scene_name(), "Game Over");
      continue;
    }
    EXPECT_FALSE(shown("/Outside Camera")) << row.score;
    EXPECT_TRUE(shown("/Car 1/Completion Display")) << row.score;
    EXPECT_FALSE(shown("/Canvas/Controls")) << row.score;
    EXPECT_EQ(prefs->get_int("Earning"), 77) << row.score;
    rt.run_frame();
    EXPECT_EQ(rt.scene_name(), "Route") << row.score;
  }
}

TEST_F(CheckPointRun, TheDisplaySpinsAHundredDegreesASecondAndTheLevelEndsFourSecondsLater) {
  play_started(2);
  curb::SceneObject& display = find("/Car 1/Completion Display");
  const float heading = display.euler_angles().y;
  touch("/Route 2/End Point");
  run_seconds(0.5);
  // The difference is taken with delta_angle because the heading may pass 360 degrees. Half a
  // second at 100 degrees a second makes 50.
  EXPECT_NEAR(curb::delta_angle(heading, display.euler_angles().y), 50, 0.5f);
  // That is 3.95 s in all, just before the end of the sequence; the next 0.1 s goes past it.
  run_seconds(3.45);
  EXPECT_EQ(rt.scene_name(), "Route");
  EXPECT_FALSE(prefs->has("GameOver"));
  run_seconds(0.1);
  EXPECT_EQ(rt.scene_name(), "Game Over");
  EXPECT_EQ(prefs->get_string("GameOver"), "LevelComplete");
  EXPECT_EQ(prefs->get_int("Earning"), 150);
  // 45.5 seconds less the frames of the run and the four of the completion.
  EXPECT_EQ(prefs->get_int("Time"), 41);
}

TEST_F(CheckPointRun, PausingHoldsTheCompletion) {
  play_started(2);
  touch("/Route 2/End Point");
  run_seconds(1);
  hud().pauseFunction();
  // Ten seconds of frames, far more than the sequence needs, pass without finishing it.
  rt.run_frames(600);
  EXPECT_EQ(rt.scene_name(), "Route");
  hud().resumeFunction();
  // With the second before the pause this makes 4.1 s, so the completion goes on from where it was
  // held and does not start over.
  run_seconds(3.1);
  EXPECT_EQ(rt.scene_name(), "Game Over");
}

TEST_F(CheckPointRun, ACompletionWithLessTimeLeftThanItsSequenceEndsAsTimeUp) {
  play_started(2);
  hud().mytime = 2;
  touch("/Route 2/End Point");
  run_seconds(2.1);
  EXPECT_EQ(rt.scene_name(), "Game Over");
  EXPECT_EQ(result(), std::make_tuple(0, 0, std::string("TimeUp")));
}

TEST_F(CheckPointRun, ACrashVolumeEndsTheLevelAsACrash) {
  play_started(1);
  // Left over from an earlier level: the crash has to replace both with 0.
  prefs->set_int("Earning", 150);
  prefs->set_int("Time", 33);
  touch("/Crash Volume");
  EXPECT_TRUE(rt.debug_log().contains("okie"));
  EXPECT_EQ(result(), std::make_tuple(0, 0, std::string("Crash")));
  rt.run_frame();
  EXPECT_EQ(rt.scene_name(), "Game Over");
}

TEST_F(CheckPointRun, OtherTagsDoNothing) {
  play_started(1);
  // The volume is the one that crashes the level in the test above; only its tag differs.
  find("/Crash Volume").set_tag("Untagged");
  touch("/Crash Volume");
  rt.run_frame();
  EXPECT_EQ(rt.scene_name(), "Route");
  EXPECT_TRUE(rt.debug_log().lines().empty());
}

}  // namespace
}  // namespace game::testing
