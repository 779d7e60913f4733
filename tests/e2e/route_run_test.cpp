/*
 * Plays whole levels of the shipped game through console commands and checks what the "Game Over"
 * screen and the stored preferences say after a finished run, a crash and a timeout. Progress is
 * written to the store before the first scene loads, so the expected totals are sums over those
 * starting values. From there the tests use taps, axes and time only, and read labels, panels and
 * the log back as JSON. The scene name serves as the end signal: the driving and waiting loops
 * stop when it changes, with a step limit so that a stuck level fails instead of hanging.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <fmt/format.h>

#include "tests/e2e/route_player.h"

namespace curb::testing {
namespace {

using RouteRun = RoutePlayer;

TEST_F(RouteRun, APointerLedRunThroughCheckPointsAndPropsPaysOnTheGameOverScreen) {
  // From the first screen to level 2, which an earlier run unlocked.
  start_at_the_splash(2, 100);
  frames_until_scene("Main Menu");
  tap("/Main Menu Panel/Play Button");
  ok("frames 100");
  tap("/Vehicle Selection Panel/Next Button");
  ok("frames 100");
  tap("/Level Selection Panel/Level 2");
  frames_until_scene("Level2");
  ok("frames 1");
  EXPECT_EQ(prefs("Vehicle"), 1);
  EXPECT_EQ(text("/Canvas/Target"), "25/");
  EXPECT_EQ(text("/Canvas/Time"), "38Sec");
  ok("tap \"/Canvas/Skip Intro\"");
  EXPECT_FALSE(shown("/Route B/Intro"));

  const std::string car = "/Cars/Car Vinnie";
  const std::string score = drive_by_the_pointer(car);
  const auto lines = log_lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "is triggerd"), 3);
  EXPECT_GE(std::stoi(score), 25) << score;
  EXPECT_TRUE(shown(car + "/Completion Display"));
  EXPECT_FALSE(shown("/Outside Camera"));
  // The clock gained 30 seconds a checkpoint: more is left than the level's 35.
  EXPECT_NE(text("/Canvas/Time").find(':'), std::string::npos) << text("/Canvas/Time");

  // Driving stopped as soon as the completion display showed. The two waits bracket the scene
  // change: still "Level2" after 3.9 seconds, gone after 4.1.
  ok("axis Throttle 0");
  ok("axis Brake 1");
  ok("seconds 3.9");
  EXPECT_EQ(scene(), "Level2");
  ok("seconds 0.2");
  ASSERT_EQ(scene(), "Game Over");
  ok("frames 1");
  EXPECT_TRUE(shown("/Canvas/Level Complete Panel"));
  EXPECT_FALSE(shown("/Canvas/Crash Panel"));
  EXPECT_EQ(text("/Canvas/Earning"), " $ 150");
  // The label is rebuilt from the stored value, so 70 seconds left must read " 70 Sec".
  const int left = prefs("Time");
  EXPECT_GT(left, 35);
  EXPECT_EQ(text("/Canvas/Time"), fmt::format(" {} Sec", left));
  // The 100 stored at the start plus the 150 paid here.
  EXPECT_EQ(prefs("TotalEarning"), 250);
  EXPECT_EQ(prefs("UnlockedLevel"), 3);
  EXPECT_FALSE(shown("/Canvas/Rate Dialog"));  // level 2 is no multiple of 3

  // Next runs the next level in the same route scene.
  ok("axis Brake 0");
  ok("tap \"/Canvas/Next Button\"");
  EXPECT_TRUE(shown("/Canvas/Loading"));
  ok("seconds 2.1");
  // The scene name no longer tells the level, so the preference, the active route and the target
  // label identify it instead.
  EXPECT_EQ(scene(), "Game Play");
  EXPECT_EQ(prefs("Level"), 3);
  EXPECT_TRUE(shown("/Route C"));
  EXPECT_EQ(text("/Canvas/Target"), "30/");
  EXPECT_EQ(position(car), nlohmann::json::parse("[-61.0, 0.5, -85.0]"));
  // An explicit empty array is needed because a default-constructed json is null and would not
  // compare equal.
  EXPECT_EQ(ok("errors")["lines"], nlohmann::json::array()) << "nothing went wrong on the way";
}

TEST_F(RouteRun, DrivingIntoACrashBarrierEndsTheLevelAsACrashWithNoPay) {
  start(13, 3, 13, 100);
  ok("frames 1");
  ok("tap \"/Canvas/Skip Intro\"");
  ok("axis Throttle 1");
  ok("axis Steering -1");
  ok("seconds 0.6");
  ok("axis Steering 0");
  for (int step = 0; step < 600 && scene() == "Level13"; ++step) ok("frames 1");
  ASSERT_EQ(scene(), "Game Over");
  ok("frames 1");
  const auto lines = log_lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "okie"), lines.end());
  EXPECT_TRUE(shown("/Canvas/Crash Panel"));
  EXPECT_FALSE(shown("/Canvas/Level Complete Panel"));
  EXPECT_EQ(text("/Canvas/Earning"), " $ 0");
  EXPECT_EQ(text("/Canvas/Time"), " 0 Sec");
  EXPECT_EQ(prefs("TotalEarning"), 100);
  EXPECT_EQ(prefs("UnlockedLevel"), 13);
  // The crash, and the jingle of the panel that says so.
  const auto played = ok("sounds")["sounds"];
  // This must stop the test: size() is unsigned, so with fewer than two sounds the index size() -
  // 2 would wrap round.
  ASSERT_GE(played.size(), 2u);
  EXPECT_EQ(played[played.size() - 2]["clip"], "crash");
  EXPECT_EQ(played.back()["clip"], "jingle_fail");
}

TEST_F(RouteRun, ACountdownRunningOutEndsTheLevelAsTimeUp) {
  start(3, 2, 3, 40);
  ok("frames 1");
  ok("tap \"/Canvas/Skip Intro\"");
  ok("seconds 38.8");
  // The wait above ends shortly before the countdown does. Single frames follow, with the label
  // read before each one, so `last` keeps the final text of the level after its scene has gone.
  std::string last;
  for (int step = 0; step < 60 && scene() == "Level3"; ++step) {
    last = text("/Canvas/Time");
    ok("frames 1");
  }
  EXPECT_EQ(last, "0Sec");
  ASSERT_EQ(scene(), "Game Over");
  ok("frames 1");
  EXPECT_TRUE(shown("/Canvas/Time Up Panel"));
  EXPECT_EQ(text("/Canvas/Earning"), " $ 0");
  EXPECT_EQ(prefs("GameOver"), "TimeUp");
  EXPECT_EQ(prefs("TotalEarning"), 40);
  EXPECT_EQ(prefs("UnlockedLevel"), 3);
}

}  // namespace
}  // namespace curb::testing
