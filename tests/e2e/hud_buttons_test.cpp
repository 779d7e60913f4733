/*
 * Plays the route scene through its HUD: each test taps buttons, lets frames or seconds pass, and
 * reads back the scene, the texts, what is shown and the stored prefs. HudButtons begins its tests
 * on the same level with the intro already skipped, while the first-frame test uses RoutePlayer
 * directly because it must act before any frame has run.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/route_player.h"

namespace curb::testing {
namespace {

// The route HUD's buttons, pressed as a player taps them.
class HudButtons : public RoutePlayer {
 protected:
  void SetUp() override {
    start(5, 4, 5, 300);
    // One frame passes before the tap, so the HUD has started by the time a test presses its
    // buttons.
    ok("frames 1");
    tap("/Canvas/Skip Intro");
  }
  const std::string car = "/Cars/Car Mags";
};

// A player's tap on RESET in the very frame the route appears reaches the
// button before the HUD has started and taken its car: nothing to reset yet,
// and nothing goes wrong.
TEST_F(RoutePlayer, ResetTappedInTheRoutesFirstFrameDoesNothingAndFaultsNothing) {
  start(5, 4, 5, 300);
  ok("click 620 80");  // the RESET button's centre
  ok("frames 1");
  EXPECT_EQ(ok("errors")["lines"], nlohmann::json::array());
  // Once started, the same tap lifts the car from where the start put it.
  const float placed = ok("get \"/Cars/Car Mags\"")["position"][1];
  ok("click 620 80");
  ok("frames 1");
  EXPECT_GT(ok("get \"/Cars/Car Mags\"")["position"][1].get<float>(), placed + 1);
}

TEST_F(HudButtons, PauseStopsTheClockUntilResume) {
  ok("seconds 1");
  tap("/Canvas/Pause Button");
  EXPECT_TRUE(shown("/Canvas/Pause Menu"));
  const std::string left = text("/Canvas/Time");
  // Real time goes on while the game is paused; the text must not move with it.
  ok("realtime 3");
  EXPECT_EQ(text("/Canvas/Time"), left);
  tap("/Canvas/Pause Menu/Resume Button");
  EXPECT_FALSE(shown("/Canvas/Pause Menu"));
  ok("seconds 2");
  EXPECT_NE(text("/Canvas/Time"), left);
}

TEST_F(HudButtons, RestartFromThePauseMenuRunsTheSameLevelAgain) {
  // The car is driven away from its start first, so that finding it there after the restart proves
  // something.
  ok("axis Throttle 1");
  ok("seconds 1");
  ok("axis Throttle 0");
  tap("/Canvas/Pause Button");
  tap("/Canvas/Pause Menu/Restart Button");
  EXPECT_TRUE(shown("/Canvas/Loading"));
  ok("seconds 2.1");
  EXPECT_EQ(scene(), "Game Play");
  ok("frames 1");
  EXPECT_EQ(position(car), nlohmann::json::parse("[5.0, 0.5, -85.0]"));
  EXPECT_EQ(text("/Canvas/Target"), "35/");
  EXPECT_EQ(prefs("Level"), 5);
  EXPECT_EQ(prefs("GameOver"), nullptr);
}

TEST_F(HudButtons, MenuFromThePauseMenuAsksForTheMainMenuTwoSecondsLater) {
  tap("/Canvas/Pause Button");
  tap("/Canvas/Pause Menu/Menu Button");
  // The pause is lifted by the tap itself, before the scene changes. The change is then bracketed:
  // still the old scene after 1.9 seconds, the new one after 2.1.
  EXPECT_EQ(ok("time")["time_scale"], 1.0);
  ok("seconds 1.9");
  EXPECT_EQ(scene(), "Level5");
  ok("seconds 0.2");
  EXPECT_EQ(scene(), "Main Menu");
}

TEST_F(HudButtons, ARefusedSkipResumesAndAConfirmedOneEndsTheLevelWithNothingEarned) {
  tap("/Canvas/Skip Level Button");
  EXPECT_TRUE(shown("/Canvas/Skip Level Dialog"));
  EXPECT_EQ(ok("time")["time_scale"], 0.0);
  tap("/Canvas/Skip Level Dialog/No Button");
  EXPECT_FALSE(shown("/Canvas/Skip Level Dialog"));
  EXPECT_EQ(ok("time")["time_scale"], 1.0);
  // A second of play after the refusal, to show that no change of scene was left waiting.
  ok("seconds 1");
  EXPECT_EQ(scene(), "Level5");

  tap("/Canvas/Skip Level Button");
  tap("/Canvas/Skip Level Dialog/Yes Button");
  ok("frames 1");
  ASSERT_EQ(scene(), "Game Over");
  // The first frame brings the result scene, this one lets it fill in its texts and panels.
  ok("frames 1");
  EXPECT_EQ(prefs("GameOver"), "LevelSkipped");
  EXPECT_EQ(text("/Canvas/Earning"), " $ 0");
  EXPECT_FALSE(shown("/Canvas/Crash Panel"));
  EXPECT_FALSE(shown("/Canvas/Time Up Panel"));
  EXPECT_FALSE(shown("/Canvas/Level Complete Panel"));
  // The total is still the 300 handed to start. UnlockedLevel is 5, the level just skipped, so
  // skipping does not open the next one.
  EXPECT_EQ(prefs("TotalEarning"), 300);
  EXPECT_EQ(prefs("UnlockedLevel"), 5);
}

TEST_F(HudButtons, TheCameraButtonStepsThroughTheThreeViews) {
  struct View {
    bool outside;
    bool own;
  };
  // One row a tap. The first and third look alike in these two flags, so the camera height read
  // after the loop is what identifies the last view.
  const View views[] = {{true, false}, {false, true}, {true, false}};
  for (const View& v : views) {
    tap("/Canvas/Camera Button");
    ok("frames 1");
    EXPECT_EQ(shown("/Outside Camera"), v.outside);
    EXPECT_EQ(shown(car + "/Own Camera"), v.own);
  }
  EXPECT_EQ(ok("get \"/Outside Camera:SmoothFollowCSharp\" height")["value"], 1.5);
}

TEST_F(HudButtons, ResetLiftsTheCarWhereItWas) {
  ok("axis Throttle 1");
  ok("seconds 1");
  ok("axis Throttle 0");
  ok("axis Brake 1");
  // Braking for two seconds brings the car to rest, so the positions before and after the tap can
  // be compared. Only the height may differ; x and z stay where it stopped, not where the level
  // began.
  ok("seconds 2");
  const auto stopped = position(car);
  tap("/Canvas/Reset Button");
  const auto lifted = position(car);
  EXPECT_FLOAT_EQ(lifted[0], stopped[0]);
  EXPECT_FLOAT_EQ(lifted[1], 3.5f);
  EXPECT_FLOAT_EQ(lifted[2], stopped[2]);
}

TEST_F(HudButtons, TheSettingsToggleStoresTheControlChoice) {
  // Tapped twice so that both directions of the toggle are seen in the prefs.
  tap("/Canvas/Settings");
  EXPECT_EQ(prefs("Control"), 1);
  tap("/Canvas/Settings");
  EXPECT_EQ(prefs("Control"), 0);
}

}  // namespace
}  // namespace curb::testing
