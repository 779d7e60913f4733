/*
 * Runs a level on the route rig and checks the countdown, the pause, the camera views, the vehicle
 * reset and the ways a level ends. Each test starts a level first, then calls the HUD's methods or
 * sets its fields directly, and reads the outcome from scene objects, texts, preferences and the
 * scene name. Frames matter: the countdown and its text move on with a frame, and an ended level
 * has its result in the preferences before the next frame brings up "Game Over". One frame is a
 * sixtieth of a second of game time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_service.h"
#include "engine/core/math.h"
#include "engine/device/device.h"
#include "engine/ui/toggle.h"
#include "tests/game/mission/route_rig.h"

namespace game::testing {
namespace {

using Hud = RouteRig;

TEST_F(Hud, StartUpPlacesTheChosenVehicleAndSetsTheLevelsClockAndTarget) {
  play(2, 2);
  EXPECT_TRUE(shown("/Car 2"));
  EXPECT_FALSE(shown("/Car 1"));
  EXPECT_EQ(hud().target, &find("/Car 2"));
  EXPECT_EQ(hud().Loader, &find("/Car 2"));
  EXPECT_EQ(find("/Car 2").position(), glm::vec3(50, 0.5f, 10));
  EXPECT_NEAR(find("/Car 2").euler_angles().y, 90, 1e-3f);
  EXPECT_TRUE(shown("/Route 2"));
  EXPECT_FALSE(shown("/Route 1"));
  EXPECT_EQ(hud().Spawnpoints.size(), 2u);
  EXPECT_EQ(hud().levelpref, 2);
  // The level has already run one frame here, so one frame's time is off the clock: 45.5 - 1/60 is
  // about 45.483.
  EXPECT_NEAR(hud().mytime, 45.5f - 1.0f / 60, 1e-4f);
  EXPECT_EQ(text("/Canvas/Target"), "0/");
  EXPECT_EQ(text("/Canvas/Score"), "0");
  EXPECT_TRUE(curb::device(rt).never_sleep());
  // View 1, with its click.
  EXPECT_TRUE(shown("/Outside Camera"));
  EXPECT_FALSE(shown("/Car 2/Own Camera"));
  EXPECT_EQ(hud().smoothFollowScript->distance, 3.0f);
  // This holds the view the next press will choose, not the one on screen: view 1 is up while it
  // reads 2.
  EXPECT_EQ(hud().cameraPosition, 2);
  const auto sounds = curb::audio(rt).take_played();
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].clip, "click");
  EXPECT_TRUE(sounds[0].one_shot);
}

TEST_F(Hud, TheCountdownShowsMinutesAndSecondsThenSecondsUnderAMinute) {
  play(1);
  EXPECT_EQ(text("/Canvas/Time"), "1:29");
  std::string before;
  // `before` is read ahead of each frame, so when the loop ends it holds the last text shown with
  // at least 60 seconds left.
  while (hud().mytime >= 60) {
    before = text("/Canvas/Time");
    rt.run_frame();
  }
  EXPECT_EQ(before, "1:00");
  EXPECT_EQ(text("/Canvas/Time"), "59Sec");
}

// Paused, a frame takes no time off and shows the time left as it is.
TEST_F(Hud, TheCountdownTurnsToMinutesAtExactlyAMinute) {
  play_started(1);
  hud().PauseButton();
  struct Row {
    float left;
    const char* shown;
  };
  // Fractions are cut off, never rounded up: 59.99 gives 59Sec, and 125.4 is two minutes and 5.4
  // seconds, hence 2:05. Seconds are padded to two digits only beside minutes.
  const Row rows[] = {
      {60, "1:00"}, {59.99f, "59Sec"}, {125.4f, "2:05"}, {0, "0Sec"}, {600, "10:00"},
  };
  for (const Row& row : rows) {
    hud().mytime = row.left;
    rt.run_frame();
    EXPECT_EQ(text("/Canvas/Time"), row.shown) << row.left;
  }
}

TEST_F(Hud, TheFrameThatGoesBelowZeroShowsZeroAndTheNextEndsTheLevelAsTimeUp) {
  play(1);
  prefs->set_int("Earning", 150);
  // Less than one frame's time, so a single frame takes it to about -0.007. The text stops at zero
  // though the field does not, and the level ends only when a later frame finds the clock already
  // below zero.
  hud().mytime = 0.01f;
  rt.run_frame();
  EXPECT_EQ(text("/Canvas/Time"), "0Sec");
  EXPECT_LT(hud().mytime, 0);
  EXPECT_FALSE(prefs->has("GameOver"));
  EXPECT_EQ(rt.scene_name(), "Route");
  rt.run_frame();
  EXPECT_EQ(result(), std::make_tuple(0, 0, std::string("TimeUp")));
  EXPECT_EQ(rt.scene_name(), "Game Over");
}

TEST_F(Hud, TheCountdownStandsStillWhilePaused) {
  play_started(1);
  hud().PauseButton();
  EXPECT_TRUE(hud().isPause);
  EXPECT_TRUE(shown("/Canvas/Pause Menu"));
  const float left = hud().mytime;
  rt.run_frames(120);
  // Exact equality is meant: a paused frame must leave the clock untouched, not merely close.
  EXPECT_EQ(hud().mytime, left);
  hud().resumeFunction();
  EXPECT_FALSE(hud().isPause);
  EXPECT_FALSE(shown("/Canvas/Pause Menu"));
  rt.run_frame();
  EXPECT_LT(hud().mytime, left);
}

TEST_F(Hud, CompletionStoresTheWholeSecondsLeftAndTheEarningThenLoadsGameOver) {
  play(1);
  // 59.7 is stored as 59, since a part of a second does not count.
  hud().mytime = 59.7f;
  hud().LevelComplete();
  EXPECT_EQ(result(), std::make_tuple(150, 59, std::string("LevelComplete")));
  rt.run_frame();
  EXPECT_EQ(rt.scene_name(), "Game Over");
}

TEST_F(Hud, AConfirmedSkipStoresNothingEarned) {
  play(1);
  // Leftovers from an earlier level: both must be overwritten with zero, or the skipped level
  // would seem to have earned them.
  prefs->set_int("Earning", 150);
  prefs->set_int("Time", 40);
  hud().skipLevelButtonClick();
  EXPECT_EQ(rt.time().time_scale(), 0);
  hud().skipLevelyesButton();
  EXPECT_EQ(rt.time().time_scale(), 1);
  EXPECT_EQ(result(), std::make_tuple(0, 0, std::string("LevelSkipped")));
  rt.run_frame();
  EXPECT_EQ(rt.scene_name(), "Game Over");
}

TEST_F(Hud, ARefusedSkipResumesAndHidesThePausePanelEvenIfItWasNotUp) {
  play(1);
  hud().skipLevelButtonClick();
  hud().skipLevelNoButton();
  EXPECT_EQ(rt.time().time_scale(), 1);
  EXPECT_FALSE(hud().isPause);
  EXPECT_FALSE(shown("/Canvas/Pause Menu"));
  rt.run_frames(3);
  EXPECT_EQ(rt.scene_name(), "Route");
  EXPECT_FALSE(prefs->has("GameOver"));
}

TEST_F(Hud, FourCameraPressesGiveViewsTwoThreeOneTwo) {
  struct View {
    bool outside;
    bool own;
    float distance;
    float height;
  };
  // Start-up has already shown view 1, so the first press gives view 2 and the third wraps round
  // to view 1. View 3 switches cameras without touching the follow distance and height, which is
  // why its row repeats view 2's numbers.
  const View views[] = {
      {true, false, 3.36f, 4.75f},  // view 2: the outside camera higher and further
      {false, true, 3.36f, 4.75f},  // view 3: the vehicle's own camera
      {true, false, 3.0f, 1.5f},    // view 1
      {true, false, 3.36f, 4.75f},
  };
  play(1);
  for (std::size_t press = 0; press < std::size(views); ++press) {
    hud().switchCameraFunction();
    rt.run_frame();
    const View& v = views[press];
    EXPECT_EQ(shown("/Outside Camera"), v.outside) << press;
    EXPECT_EQ(shown("/Car 1/Own Camera"), v.own) << press;
    EXPECT_EQ(hud().smoothFollowScript->distance, v.distance) << press;
    EXPECT_EQ(hud().smoothFollowScript->height, v.height) << press;
  }
  EXPECT_EQ(curb::audio(rt).take_played().size(), 5u);  // start-up's and four presses
}

TEST_F(Hud, ACameraPositionOutsideTheTableChangesNothing) {
  play(1);
  // No view has this number, so the press neither changes the camera nor moves the position on.
  hud().cameraPosition = 7;
  hud().switchCameraFunction();
  EXPECT_EQ(hud().cameraPosition, 7);
  EXPECT_TRUE(shown("/Outside Camera"));
  EXPECT_EQ(hud().smoothFollowScript->distance, 3.0f);
}

TEST_F(Hud, ResetCar1PutsTheVehicleThreeUnitsAboveWhereItWasLastFrame) {
  play(1);
  curb::SceneObject& car = find("/Car 1");
  car.set_position({5, 0.5f, 8});
  car.set_euler_angles({0, 40, 0});
  rt.run_frame();                 // the HUD follows the car
  car.set_position({9, -20, 9});  // fell through the street since
  hud().ResetCar1();
  // The height comes from the last frame's 0.5 plus 3, not from the -20 set since; x and z also go
  // back to that frame's values.
  EXPECT_EQ(car.position(), glm::vec3(5, 3.5f, 8));
  EXPECT_NEAR(car.euler_angles().y, 40, 1e-3f);
}

TEST_F(Hud, TheSettingsToggleStoresControlZeroWhenOnAndOneWhenOff) {
  play(1);
  auto& toggle = find("/Canvas/Settings").require<curb::Toggle>();
  toggle.set_is_on(false);
  // The default of -1 tells a missing preference from a stored 0.
  EXPECT_EQ(prefs->get_int("Control", -1), 1);
  toggle.set_is_on(true);
  EXPECT_EQ(prefs->get_int("Control", -1), 0);
}

TEST_F(Hud, RestartAndMenuShowLoadingAndLoadTwoSecondsOfGameTimeLater) {
  struct Row {
    void (HudCameraScript::*press)();
    const char* scene;
  };
  for (const Row& row :
       {Row{&HudCameraScript::restart, "Game Play"}, Row{&HudCameraScript::Menu, "Main Menu"}}) {
    // Starts afresh for each row, because the row before it ended in another scene.
    play(1);
    hud().pauseFunction();
    (hud().*row.press)();
    // The pause has to be lifted by the press itself: the wait counts game time and would never
    // run out at a time scale of 0.
    EXPECT_EQ(rt.time().time_scale(), 1) << row.scene;
    EXPECT_TRUE(shown("/Canvas/Loading")) << row.scene;
    run_seconds(1.9);
    EXPECT_EQ(rt.scene_name(), "Route") << row.scene;
    run_seconds(0.2);
    EXPECT_EQ(rt.scene_name(), row.scene);
    EXPECT_FALSE(prefs->has("GameOver")) << row.scene;
  }
}

TEST_F(Hud, SkippingTheIntroHidesTheRoutesIntroAndShowsTheOutsideCamera) {
  play(1);
  hud().switchCameraFunction();
  hud().switchCameraFunction();  // view 3: the outside camera is hidden
  hud().skipintro();
  EXPECT_FALSE(shown("/Canvas/Skip Intro"));
  EXPECT_TRUE(shown("/Outside Camera"));
  EXPECT_FALSE(shown("/Route 1/Intro"));
  // Only the intro goes; the rest of the route stays active.
  EXPECT_TRUE(shown("/Route 1/Check Point 1"));
}

}  // namespace
}  // namespace game::testing
