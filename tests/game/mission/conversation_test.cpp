#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/kits/minimap_target_icon.h"
#include "engine/kits/on_foot_control.h"
#include "tests/game/mission/mission_rig.h"

namespace game {
namespace {

// What the player's trigger does at the meeting point, before the
// conversation starts on the player's own component.
struct Conversation : testing::MissionRig {
  void SetUp() override {
    MissionRig::SetUp();
    play(1);
    curb::invoke(gm(), "ObjectiveOk");
  }
  TalkingGuyScript& talk() { return *TalkingGuyScript::instance; }
  bool player_line(int i) { return talk().PlayerText[i]->object().active_in_hierarchy(); }
  bool contact_line(int i) { return talk().OponentText[i]->object().active_in_hierarchy(); }

  void arrive() {
    GameManager& g = gm();
    g.CameraMain->set_active(false);
    g.Camera2->set_active(true);
    g.player->set_active(true);
    g.canvaso->set_active(true);
    g.Canvasp->set_active(true);
    ++g.parkingcount;
    if (g.parkingcount == 1) {
      talk().anim->set_enabled(true);
      talk().PlayerText[0]->object().set_active(true);
    } else {
      g.Skip->set_active(false);
      talk().PlayerText[3]->object().set_active(true);
    }
    g.LoadedCharacter->get<curb::OnFootControl>()->start_routine(talk().waitfor1());
  }
  curb::SceneObject* minimap_target() { return curb::MinimapTargetIcon::of(rt).target.get_if(); }
};

TEST_F(Conversation, TheBriefingFollowsItsTimetableAndHandsBackTheCamera) {
  arrive();
  struct Row {
    double at;
    int player, contact;  // the one line shown on each side (-1: none)
  };
  const Row rows[] = {{3.9, 0, -1}, {4.1, 0, 0},  {7.1, 1, 0},
                      {11.1, 1, 1}, {19.1, 2, 1}, {21.1, 2, 2}};
  double now = 0;
  for (const Row& row : rows) {
    // Runs only the gap since the previous row, for example 3 seconds from 4.1 to 7.1.
    run_seconds(row.at - now);
    now = row.at;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(player_line(i), i == row.player) << "player line " << i << " at " << row.at;
      EXPECT_EQ(contact_line(i), i == row.contact) << "contact line " << i << " at " << row.at;
    }
  }
  EXPECT_TRUE(shown(gm().Camera2));
  run_seconds(2.0);  // the camera routine: 2 s of game time
  EXPECT_TRUE(shown(gm().CameraMain));
  EXPECT_FALSE(shown(gm().Camera2));
  EXPECT_FALSE(shown(gm().player));
  EXPECT_FALSE(player_line(2));
  EXPECT_FALSE(contact_line(2));
  EXPECT_EQ(minimap_target(), gm().EnemyTarget.get_if());
}

TEST_F(Conversation, SkipDuringTheSecondWaitEndsItWhenThatWaitEnds) {
  arrive();
  // Five seconds lies inside the second wait, which runs from 4 to 7.
  run_seconds(5);
  curb::invoke(gm(), "SkipIntro");
  EXPECT_TRUE(shown(gm().CameraMain));
  EXPECT_EQ(minimap_target(), gm().EnemyTarget.get_if());
  EXPECT_FALSE(contact_line(0));
  run_seconds(2.1);  // step 2's wait ends at 7 s
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(player_line(i)) << i;
    EXPECT_FALSE(contact_line(i)) << i;
  }
  // Longer than the whole briefing, so a routine that had survived the skip would have shown
  // another line by now.
  run_seconds(30);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(player_line(i) || contact_line(i)) << i;
  EXPECT_TRUE(shown(gm().CameraMain));
}

TEST_F(Conversation, SkipBeforeTheFirstWaitEndsRunsTheRestAtOnce) {
  arrive();
  // Taken while the conversation is waiting, so a lower number later shows that its routine has
  // left the scheduler.
  const auto waiting_before = rt.scheduler().waiting();
  run_seconds(2);
  curb::invoke(gm(), "SkipIntro");
  // Skipped at 2 seconds, the first wait still runs to 4; this stops at 4.1, just after the
  // remaining steps have run through.
  run_seconds(2.1);
  // Contact line 0 was shown by step 2 and hidden again by step 4, in one frame.
  EXPECT_FALSE(contact_line(0));
  EXPECT_FALSE(player_line(1));
  EXPECT_LT(rt.scheduler().waiting(), waiting_before);  // the conversation has ended
  // Outlasts the two-second camera routine, to show that it does not disturb the cameras the skip
  // already set.
  run_seconds(3);
  EXPECT_TRUE(shown(gm().CameraMain));
  EXPECT_FALSE(shown(gm().Camera2));
}

TEST_F(Conversation, PausingLetsTheLinesRunOnButHoldsTheCameraSwitch) {
  arrive();
  run_seconds(5);
  curb::invoke(gm(), "PauseFunction");
  run_seconds(16.1);  // 21.1 s of real time since the arrival
  EXPECT_TRUE(contact_line(2));
  // The lines are finished, but the camera's two seconds are game time and have not begun to pass.
  // After resuming, 1.9 is too early and 2.1 is enough.
  run_seconds(30);
  EXPECT_TRUE(shown(gm().Camera2));
  EXPECT_FALSE(shown(gm().CameraMain));
  curb::invoke(gm(), "ResumeFunction");
  run_seconds(1.9);
  EXPECT_FALSE(shown(gm().CameraMain));
  run_seconds(0.2);
  EXPECT_TRUE(shown(gm().CameraMain));
}

TEST_F(Conversation, TheDebriefingCompletesTheLevelTwentyFourSecondsAfterTheArrival) {
  arrive();
  curb::invoke(gm(), "SkipIntro");  // a skipped briefing: the debriefing still plays in full
  // Lets the skipped briefing's routine run out, so that it cannot touch the lines of the
  // debriefing.
  run_seconds(10);
  arrive();
  struct Row {
    double at;
    int player, contact;
  };
  const Row rows[] = {{4.9, 3, -1}, {5.1, 3, 3}, {11.1, 4, 3}, {20.1, 4, 4}};
  double now = 0;
  for (const Row& row : rows) {
    run_seconds(row.at - now);
    now = row.at;
    for (int i = 3; i < 5; ++i) {
      EXPECT_EQ(player_line(i), i == row.player) << "player line " << i << " at " << row.at;
      EXPECT_EQ(contact_line(i), i == row.contact) << "contact line " << i << " at " << row.at;
    }
  }
  // Goes from 20.1 to 23.9, and the next 0.2 reaches 24.1, so the two checks close in on 24
  // seconds.
  run_seconds(23.9 - now);
  EXPECT_FALSE(shown(gm().LevelComplete));
  run_seconds(0.2);
  EXPECT_TRUE(shown(gm().LevelComplete));
  EXPECT_FALSE(shown(gm().AllControls));
  EXPECT_FALSE(contact_line(4));
  EXPECT_TRUE(shown(gm().Canvasp));  // the player's panel stays
  EXPECT_EQ(prefs->get_int("Earning"), 150);
}

TEST_F(Conversation, TalkSetsTheContactsTalkParameter) {
  // No arrival has happened in this test, so the animator has to be enabled here; the frame after
  // the call lets it act on the parameter.
  talk().anim->set_enabled(true);
  curb::invoke(talk(), "Talk2");
  rt.run_frame();
  EXPECT_EQ(talk().anim->current_clip(), "Talk");
}

}  // namespace
}  // namespace game
