/*
 * Checks GameManager, which sets up the chosen level and character, steps through the objectives
 * and handles pause, restart, next, completion and failure. Each test starts with play(), which
 * sets the level and optionally the character, then calls the button handlers by name through
 * curb::invoke and looks at panels, prefs, logs and the time scale. Much depends on which clock a
 * delay uses: loading the next level waits in game time and stalls under pause, while releasing
 * the car waits in real time and does not.
 */
#include <gtest/gtest.h>

#include "engine/kits/joystick.h"
#include "engine/kits/minimap_target_icon.h"
#include "engine/kits/on_foot_control.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_loader.h"
#include "tests/game/mission/mission_rig.h"

namespace game {
namespace {

using testing::MissionRig;

TEST_F(MissionRig, CreationPicksTheChosenCharacterAndLogsTheScene) {
  play(1, 3);
  EXPECT_TRUE(logged("Level1"));
  // The character number counts from 1 and the arrays from 0, so character 3 is entry 2 in both.
  // The walking character is shown, while its standing double, held in player, stays hidden.
  EXPECT_EQ(gm().LoadedCharacter.get_if(), gm().characters[2].get_if());
  EXPECT_TRUE(shown(gm().LoadedCharacter));
  EXPECT_FALSE(shown(gm().characters[0]));
  EXPECT_EQ(gm().player.get_if(), gm().standingCharacter[2].get_if());
  EXPECT_FALSE(shown(gm().player));
  EXPECT_EQ(gm().levelpref, 1);
  // front() on an empty list would be undefined, but the streamed message is evaluated only when
  // the check fails, and then there is at least one line.
  EXPECT_TRUE(rt.error_log().lines().empty()) << rt.error_log().lines().front();
}

TEST_F(MissionRig, NextOnLevelNineAdvancesAsksForAnAdAndLoadsTwoSecondsLater) {
  play(9);
  // Drops the start-up lines so that the exact comparison below sees only what Next logs.
  rt.debug_log().take_new();
  curb::invoke(gm(), "Next");
  EXPECT_EQ(prefs->get_int("Level"), 10);
  EXPECT_TRUE(shown(gm().Loading));
  // Nothing has loaded an interstitial yet: the ad service says so.
  EXPECT_EQ(rt.debug_log().take_new(), (std::vector<std::string>{"Interstitial is not ready yet"}));
  run_seconds(1.9);
  EXPECT_FALSE(error_logged_containing("Level10"));
  run_seconds(0.2);
  // There is no Level10 scene yet: the load starts and fails, the level goes on.
  EXPECT_TRUE(error_logged_containing("\"Level10\"")) << rt.error_log().lines().back();
  // Level 9 was only the stored number; the scene being played is Level1, and a failed load leaves
  // it in place.
  EXPECT_EQ(rt.scene_name(), "Level1");
}

TEST_F(MissionRig, NextOnLevelTenDoesNothing) {
  play(10);
  rt.debug_log().take_new();
  curb::invoke(gm(), "Next");
  // Ten is where Next stops: no new number, no loading panel, no ad request.
  EXPECT_EQ(prefs->get_int("Level"), 10);
  EXPECT_FALSE(shown(gm().Loading));
  EXPECT_TRUE(rt.debug_log().take_new().empty());
}

TEST_F(MissionRig, NextWhilePausedRaisesTheLevelButNeverLoads) {
  play(3);
  curb::invoke(gm(), "PauseFunction");
  curb::invoke(gm(), "Next");
  EXPECT_EQ(prefs->get_int("Level"), 4);
  EXPECT_FLOAT_EQ(rt.time().time_scale(), 0.0f);
  // The wait before the load is two seconds of game time, and Next does not lift the pause, so
  // even ten real seconds never reach it. The stored level has moved on all the same.
  run_seconds(10);
  EXPECT_FALSE(error_logged_containing("Level4"));
}

TEST_F(MissionRig, RestartWhilePausedResumesAndReloadsTheLevelWithTheBarFollowing) {
  play(2);
  // A Ref turns empty when its object is destroyed, which lets the test watch the old manager go;
  // a plain pointer would dangle after the switch.
  curb::Ref<GameManager> before(gm());
  curb::invoke(gm(), "PauseFunction");
  curb::invoke(gm(), "RestartFunction");
  EXPECT_FLOAT_EQ(rt.time().time_scale(), 1.0f);
  EXPECT_TRUE(shown(gm().Loading));
  EXPECT_FLOAT_EQ(before->loadingbar->value(), 0.0f);
  // The reload is read, parsed and described on the next three frames, and the
  // bar follows; on the fourth it is checked and switches in at the frame's end.
  for (float bar : {25.0f, 50.0f, 75.0f}) {
    rt.run_frame();
    // Stops the test here if the scene switched too early, since the next line reads through the
    // reference.
    ASSERT_TRUE(before);
    EXPECT_FLOAT_EQ(before->loadingbar->value(), bar) << "frame " << rt.time().frame();
  }
  rt.run_frame();
  EXPECT_FALSE(before);  // the old level is gone
  EXPECT_EQ(rt.scene_name(), "Level1");
  ASSERT_TRUE(GameManager::instance);
  EXPECT_FALSE(shown(gm().Loading));
}

TEST_F(MissionRig, LevelCompletePaysTheLevelAndUnlocksTheNextOnce) {
  // Stored before play(), so the manager is created with them in place. Level 4 pays 600, which
  // takes the total from 100 to 700.
  prefs->set_int("TotalEarning", 100);
  prefs->set_int("UnlockedLevel", 4);
  play(4);
  curb::invoke(gm(), "LevelCompleteFunction");
  EXPECT_EQ(prefs->get_int("Earning"), 600);
  EXPECT_EQ(gm().EarningText->text, " $ 600");
  EXPECT_EQ(prefs->get_int("TotalEarning"), 700);
  EXPECT_EQ(gm().totalEarning, 700);
  EXPECT_EQ(prefs->get_int("UnlockedLevel"), 5);
  EXPECT_FALSE(shown(gm().AllControls));
  EXPECT_TRUE(shown(gm().LevelComplete));
  EXPECT_FLOAT_EQ(rt.time().time_scale(), 1.0f);

  // The second call adds another 600, giving 1300, but the unlocked level stays at 5: it follows
  // from the level played and is not raised once per call.
  curb::invoke(gm(), "LevelCompleteFunction");  // no guard: pays again
  EXPECT_EQ(prefs->get_int("TotalEarning"), 1300);
  EXPECT_EQ(prefs->get_int("UnlockedLevel"), 5);
}

TEST_F(MissionRig, LevelFailedShowsNoEarningAndWritesNothing) {
  play(2);
  // A copy of the whole store, so that a write to any key would show up, not just one to the
  // earnings.
  const auto before = prefs->dump();
  curb::invoke(gm(), "LevelFailedFUnction");
  EXPECT_EQ(gm().EarningText->text, "0$");
  EXPECT_TRUE(shown(gm().LevelFailed));
  EXPECT_FALSE(shown(gm().AllControls));
  EXPECT_EQ(prefs->dump(), before);
}

TEST_F(MissionRig, NoJoystickInputReachesTheCharacterWhileItsControlIsOff) {
  play(1, 1);
  curb::invoke(gm(), "ObjectiveOk");
  auto& control = *gm().LoadedCharacter->get<curb::OnFootControl>();
  auto& stick = *gm().JoyStick->get<curb::Joystick>();
  control.check = false;
  const glm::vec3 start = gm().LoadedCharacter->position();
  for (int i = 0; i < 60; ++i) {
    rt.input().axes["Joystick Vertical"] = (i % 2 ? 1.0f : 0.9f);  // a finger dragging
    rt.run_frame();
    EXPECT_FLOAT_EQ(stick.vertical(), 0.0f);
  }
  EXPECT_FLOAT_EQ(glm::distance(gm().LoadedCharacter->position(), start), 0.0f);
  // The counterpart to the first half: the same input now moves the character, so standing still
  // before was due to the flag and not to a dead stick.
  control.check = true;
  for (int i = 0; i < 60; ++i) {
    rt.input().axes["Joystick Vertical"] = (i % 2 ? 1.0f : 0.9f);
    rt.run_frame();
  }
  EXPECT_GT(glm::distance(gm().LoadedCharacter->position(), start), 1.0f);
}

TEST_F(MissionRig, ObjectivesStepTheStageAndSwitchTheControls) {
  play(1);
  curb::invoke(gm(), "ObjectiveOk");
  EXPECT_EQ(gm().index, 1);
  EXPECT_TRUE(shown(gm().AllControls));
  EXPECT_FALSE(shown(gm().objectivedialoge));
  curb::invoke(gm(), "DriveCarOk");
  EXPECT_EQ(gm().index, 2);
  EXPECT_FALSE(shown(gm().PlayerControl));
  EXPECT_TRUE(shown(gm().VehicleControl));
  curb::invoke(gm(), "DriveBackOk");
  EXPECT_EQ(gm().index, 3);
  EXPECT_TRUE(shown(gm().EnemyPlace));
  EXPECT_TRUE(shown(gm().PlayerControl));
  curb::invoke(gm(), "FightObjeciveOk");
  EXPECT_EQ(gm().index, 4);
  EXPECT_TRUE(shown(gm().FightBtn));
  curb::invoke(gm(), "AfterFightOk");
  EXPECT_EQ(gm().index, 5);
  EXPECT_FALSE(shown(gm().FightBtn));
  // No time has run since DriveBackOk, so the cars are not free because of its two-second release.
  for (auto& car : gm().cars) EXPECT_FALSE(car->get<curb::RigidBody>()->is_kinematic);
}

TEST_F(MissionRig, DriveBackReleasesTheCarAboveThePlayerTwoRealSecondsLater) {
  play(1);
  curb::RigidBody& car = *gm().cars[0]->get<curb::RigidBody>();
  curb::invoke(gm(), "PauseFunction");  // real time: it goes on while paused
  curb::invoke(gm(), "DriveBackOk");
  // 1.9 and then 2.1 seconds close in on the two-second delay, all of it spent paused.
  run_seconds(1.9);
  EXPECT_TRUE(car.is_kinematic);
  run_seconds(0.2);
  EXPECT_FALSE(car.is_kinematic);
  EXPECT_TRUE(logged("Stolen Car"));
}

TEST_F(MissionRig, PauseStopsGameTimeAndResumeBringsTheControlsBack) {
  play(1);
  // Brings the controls up first, so that pausing has something to hide and resuming something to
  // restore.
  curb::invoke(gm(), "ObjectiveOk");
  curb::invoke(gm(), "PauseFunction");
  EXPECT_FLOAT_EQ(rt.time().time_scale(), 0.0f);
  EXPECT_TRUE(shown(gm().PauseMenu));
  EXPECT_FALSE(shown(gm().AllControls));
  curb::invoke(gm(), "ResumeFunction");
  EXPECT_FLOAT_EQ(rt.time().time_scale(), 1.0f);
  EXPECT_FALSE(shown(gm().PauseMenu));
  EXPECT_TRUE(shown(gm().AllControls));
}

}  // namespace
}  // namespace game
