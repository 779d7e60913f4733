/*
 * Exercises the hero's Fight component and the pick-ups and meetings the hero walks into, by
 * faking physics contacts and calling button methods directly, then reading scene objects, prefs
 * and logs. A stay contact puts an enemy in reach, a kick hurts the one last reported, and a kill
 * raises a counter and starts a delayed routine. Depending on the level, that routine completes
 * the level, reveals a bag or leads on to a dealing point. Enter contacts cover the other half:
 * bags, the enemy zone and the meeting point. Each test calls enter() before it touches anything,
 * and the scene named there picks the level's rules.
 */
#include <gtest/gtest.h>

#include "engine/kits/minimap_target_icon.h"
#include "engine/kits/on_foot_control.h"
#include "tests/game/combat/combat_rig.h"

namespace game {
namespace {

using curb::ContactKind;
using testing::CombatRig;

using Kicks = CombatRig;

TEST_F(Kicks, StartHidesTheControlsShowsTheObjectiveAndFillsTheHealthBar) {
  enter();
  EXPECT_FALSE(gm().AllControls->active_self());
  EXPECT_TRUE(shown("Objective"));
  EXPECT_FLOAT_EQ(fight().HealthSlider->max_value(), 20.0f);
  EXPECT_FLOAT_EQ(fight().HealthSlider->value(), 20.0f);
  // Compares addresses: the kicks set their parameters through fight().anim, so it has to be the
  // hero's own animator and not another one in the scene.
  EXPECT_EQ(fight().anim.get_if(), hero().get<curb::Animator>());
}

TEST_F(Kicks, HealthTenWithDamageThreeDiesOnTheFifthLandedKick) {
  enter();
  enemy(1).DecreaseHealth = 3;
  touch(ContactKind::TriggerStay, thug(1));
  // Starting from 10 and losing 3 a kick, health runs 7, 4, 1, -2. The fourth kick takes it below
  // zero but does not kill; death comes only when a kick finds health already used up, hence the
  // fifth.
  const int health_after[] = {7, 4, 1, -2};
  for (int expected : health_after) {
    // Emptied before each kick so that the comparison below sees this kick's line alone.
    rt.debug_log().take_new();
    fight().Kick1();
    EXPECT_EQ(enemy(1).health, expected);
    // The bar stops at its lower end: at health -2 it reads 0, while the health field keeps the
    // negative number.
    EXPECT_FLOAT_EQ(enemy(1).HealthSlider->value(), static_cast<float>(std::max(expected, 0)));
    EXPECT_TRUE(enemy(1).Anim->get_bool("Hit"));
    EXPECT_EQ(rt.debug_log().take_new(), std::vector<std::string>{"Kick1 Called"});
    EXPECT_FALSE(enemy(1).dead);
  }
  // The killing kick takes the death path instead of the damage path: it drops the target, ends
  // the reach, counts the kill and logs EnemyDied without a "Kick3 Called" line.
  fight().Kick3();
  EXPECT_TRUE(enemy(1).dead);
  EXPECT_FALSE(fight().check);
  EXPECT_FALSE(fight().Enemy);
  EXPECT_EQ(fight().noenemiesdead, 1);
  EXPECT_EQ(rt.debug_log().take_new(), std::vector<std::string>{"EnemyDied"});
  // Nothing in reach until an enemy touches again.
  fight().Kick1();
  fight().Kick2();
  EXPECT_EQ(fight().noenemiesdead, 1);
  EXPECT_TRUE(rt.debug_log().take_new().empty());
}

TEST_F(Kicks, WithNoEnemyInReachKicksDoNothingAndLogNothing) {
  enter();
  // Throws away what entering the scene logged, so the emptiness check at the end speaks for the
  // four kicks only.
  rt.debug_log().take_new();
  fight().Kick1();
  fight().Kick2();
  fight().Kick3();
  fight().Kick4();
  EXPECT_EQ(enemy(1).health, 10);
  EXPECT_EQ(enemy(2).health, 10);
  EXPECT_TRUE(rt.debug_log().take_new().empty());
  EXPECT_TRUE(rt.error_log().lines().empty());
}

TEST_F(Kicks, WithTwoEnemiesTheLastReportedTakesTheKickAndOneLeavingEndsTheReach) {
  enter();
  touch(ContactKind::TriggerStay, thug(1));
  touch(ContactKind::TriggerStay, thug(2));
  // Both thugs are touching, but there is one target slot and the later contact overwrites it, so
  // thug 2 drops from 10 to 5 and thug 1 keeps 10.
  fight().Kick2();
  EXPECT_EQ(enemy(2).health, 5);
  EXPECT_EQ(enemy(1).health, 10);
  // Thug 1 is not the stored target, yet its exit still clears the single reach flag. The next
  // kick therefore misses thug 2, who never left, until another stay contact sets the flag again
  // and takes him from 5 to 0.
  touch(ContactKind::TriggerExit, thug(1));
  EXPECT_FALSE(fight().check);
  EXPECT_EQ(fight().Enemy.get_if(), &thug(2));  // kept, but out of reach
  fight().Kick2();
  EXPECT_EQ(enemy(2).health, 5);
  touch(ContactKind::TriggerStay, thug(2));
  fight().Kick2();
  EXPECT_EQ(enemy(2).health, 0);
}

TEST_F(Kicks, ButtonsSetTheirKickAndFightCheckPicksOneOfTheFour) {
  enter();
  const char* params[] = {"Kick1", "Kick2", "Kick3", "Kick4"};
  // Kept in the same order as params: the loop below pairs button i with parameter i, so a change
  // to one array needs the same change in the other.
  void (Fight::*buttons[])() = {&Fight::Kick1FightBtn, &Fight::Kick2FightBtn, &Fight::Kick3FightBtn,
                                &Fight::Kick4FightBtn};
  curb::Animator& anim = *fight().anim;
  for (int i = 0; i < 4; ++i) {
    (fight().*buttons[i])();
    for (int j = 0; j < 4; ++j) EXPECT_EQ(anim.get_bool(params[j]), i == j) << params[i];
    // Reset by hand, because a parameter left true would break the i == j check for the next
    // button.
    anim.set_bool(params[i], false);
  }
  std::set<std::string> drawn;
  // The kick is drawn at random, so the test repeats until a missing one is practically
  // impossible: with an even draw, the chance that 200 tries skip one of the four is about 4 *
  // 0.75^200, or roughly 4e-25.
  for (int i = 0; i < 200; ++i) {
    fight().FightCheck();
    for (const char* p : params) {
      if (anim.get_bool(p)) drawn.insert(p);
      // Cleared after each draw, so that every pass records only the kick just picked.
      anim.set_bool(p, false);
    }
  }
  EXPECT_EQ(drawn, (std::set<std::string>{"Kick1", "Kick2", "Kick3", "Kick4"}));
  // The buttons reach every selectable character; one not being played stays still.
  hero().set_active(false);
  fight().Kick1FightBtn();
  fight().FightCheck();
  for (const char* p : params) EXPECT_FALSE(anim.get_bool(p)) << p;
  EXPECT_TRUE(rt.error_log().lines().empty());
}

// The kill routine with the counts given: `dead_before` kills, then one more.
struct Kills : CombatRig {
  // Stands in for a real kick: it writes the counter as the kill would have left it, then starts
  // the routine. kill_with(5, 6) means the sixth of six. The counts go in first, so the routine
  // sees them however early it reads them.
  void kill_with(int dead_before, int total) {
    fight().totalenemies = total;
    fight().noenemiesdead = dead_before + 1;
    fight().start_routine(fight().waitfordeath());
  }
  bool complete() { return gm().LevelComplete->active_self(); }
  curb::SceneObject* bag_icon_target() { return BagInstantiate::instance->MMIcon->target.get_if(); }
};

TEST_F(Kills, ThePlainLevelCompletesOneGameSecondAfterTheLastKillAndWaitsWhilePaused) {
  enter();
  // One kill is already counted and thug 1 has no health left, so a single kick ends him and
  // brings the count from 1 to 2.
  fight().noenemiesdead = 1;
  enemy(1).health = 0;
  touch(ContactKind::TriggerStay, thug(1));
  fight().Kick4();
  ASSERT_EQ(fight().noenemiesdead, 2);
  // Only unpaused time counts towards the second: 0.5 before the pause and 0.45 after it make
  // 0.95, still too early, and the last 0.1 brings it to 1.05. The five paused seconds add
  // nothing.
  run_seconds(0.5);
  gm().PauseFunction();
  run_seconds(5);
  EXPECT_FALSE(complete());
  gm().ResumeFunction();
  run_seconds(0.45);
  EXPECT_FALSE(complete());
  run_seconds(0.1);
  EXPECT_TRUE(complete());
  EXPECT_TRUE(logged("complete"));
  EXPECT_EQ(prefs->get_int("Earning"), 150);
}

TEST_F(Kills, ThePlainLevelGoesOnWhileEnemiesAreLeft) {
  enter();
  kill_with(0, 2);
  run_seconds(2);
  EXPECT_FALSE(complete());
}

TEST_F(Kills, LevelNineSixthKillRevealsBothBagsAndTheMapEndsOnTheSecond) {
  enter("Level9");
  kill_with(5, 6);
  run_seconds(1.1);
  EXPECT_TRUE(shown("Bag 1"));
  EXPECT_TRUE(shown("Bag 2"));
  // Both bags appear together but the map icon has one target, and the second bag is the one it
  // keeps.
  EXPECT_EQ(bag_icon_target(), &object("Bag 2"));
  EXPECT_TRUE(BagInstantiate::instance->MMIcon->shown);
  // The log line does not mean the level is over: the completion panel stays hidden, and it is the
  // pick-ups that finish this level.
  EXPECT_EQ(rt.debug_log().take_new().back(), "level complete");
  EXPECT_FALSE(complete());
}

TEST_F(Kills, LevelFourteenRevealsABagAtTheSixthTheEleventhAndTheLastKill) {
  enter("Level14");
  struct Row {
    int dead_before;
    const char* shows;
  };
  // dead_before is one less than the kill tested: 5, 10 and 13 stand for the sixth, eleventh and
  // fourteenth of 14. The rows share one scene and jump the counter, so the kills between them are
  // not played.
  const Row rows[] = {{5, "Bag 1"}, {10, "Bag 2"}, {13, "Bag 3"}};
  for (const Row& row : rows) {
    kill_with(row.dead_before, 14);
    run_seconds(1.1);
    EXPECT_TRUE(shown(row.shows)) << row.dead_before + 1;
    EXPECT_EQ(bag_icon_target(), &object(row.shows));
  }
}

TEST_F(Kills, LevelFourRevealsItsBagAfterTheLastKill) {
  enter("Level4");
  kill_with(0, 2);
  // One kill of two reveals nothing; the same wait after the second kill does.
  run_seconds(1.1);
  EXPECT_FALSE(shown("Bag 1"));
  kill_with(1, 2);
  run_seconds(1.1);
  EXPECT_TRUE(shown("Bag 1"));
  EXPECT_FALSE(complete());
}

TEST_F(Kills, LevelTwelveLeadsKillByKillToTheNextDealingPointAndEndsOnTheLast) {
  enter("Level12");
  kill_with(0, 3);
  run_seconds(1.1);
  EXPECT_TRUE(shown("Dealing Point 0"));
  EXPECT_EQ(Level12Data::instance->mmicon->target.get_if(), &object("Dealing Point 0"));
  // The index names the next point, so it has already moved to 1 when point 0 is shown. Kills one
  // and two use points 0 and 1, and the third of three completes the level instead.
  EXPECT_EQ(Level12Data::instance->index, 1);
  kill_with(1, 3);
  run_seconds(1.1);
  EXPECT_TRUE(shown("Dealing Point 1"));
  EXPECT_FALSE(complete());
  kill_with(2, 3);
  run_seconds(1.1);
  EXPECT_TRUE(complete());
}

TEST_F(Kills, LevelTwelvePastItsLastDealingPointStopsThatStep) {
  enter("Level12");
  // Points 0 and 1 are the ones the kills lead to, so index 2 lies past the end. The step must
  // stop with one error line, leaving the index alone and the level running.
  Level12Data::instance->index = 2;
  kill_with(0, 3);
  run_seconds(1.1);
  EXPECT_EQ(Level12Data::instance->index, 2);
  EXPECT_FALSE(complete());
  EXPECT_EQ(rt.error_log().lines().size(), 1u);
}

using Arrivals = CombatRig;

TEST_F(Arrivals, BagCollectCountsPerLevelAndCompletesOneRealSecondAfterTheLast) {
  struct Row {
    const char* scene;
    int pickups_to_end;
  };
  const Row rows[] = {{"Level14", 3}, {"Level9", 2}, {"Arena", 1}};
  for (const Row& row : rows) {
    enter(row.scene);
    const char* bags[] = {"Bag 1", "Bag 2", "Bag 3"};
    for (int i = 0; i < row.pickups_to_end; ++i) {
      // The pick-up hides the bag, so it is switched on first; otherwise the hidden check below
      // would prove nothing.
      object(bags[i]).set_active(true);
      BagInstantiate::instance->MMIcon->show();
      touch(ContactKind::TriggerEnter, object(bags[i]));
      EXPECT_FALSE(shown(bags[i]));
      EXPECT_EQ(BagInstantiate::instance->index, i + 1);
      const bool last = i + 1 == row.pickups_to_end;
      // The icon was put up just before the touch. A pick-up with more to come takes it down,
      // while the last one leaves it: on Level9 it is hidden after the first bag and still up
      // after the second, and in Arena the only bag needed leaves it up.
      EXPECT_EQ(BagInstantiate::instance->MMIcon->shown, last) << row.scene << " pickup " << i + 1;
    }
    gm().PauseFunction();  // real time: it ends the level while paused too
    run_seconds(0.9);
    EXPECT_FALSE(gm().LevelComplete->active_self()) << row.scene;
    run_seconds(0.2);
    EXPECT_TRUE(gm().LevelComplete->active_self()) << row.scene;
  }
}

TEST_F(Arrivals, ABagShowsItsMessageForOneRealSecondButLevelNinesFirstStaysUp) {
  struct Row {
    const char* scene;
    bool first_stays;
  };
  for (const Row& row : {Row{"Arena", false}, Row{"Level9", true}}) {
    enter(row.scene);
    object("Bag 1").set_tag("Bag");
    object("Bag 2").set_tag("Bag");
    touch(ContactKind::TriggerEnter, object("Bag 1"));
    EXPECT_TRUE(shown("Bag Text"));
    run_seconds(1.1);
    // After 1.1 seconds the message is gone in Arena but still up on Level9, where it takes the
    // second bag's own timer to clear it.
    EXPECT_EQ(shown("Bag Text"), row.first_stays) << row.scene;
    touch(ContactKind::TriggerEnter, object("Bag 2"));
    run_seconds(1.1);
    EXPECT_FALSE(shown("Bag Text")) << row.scene;
    // Counting does not stop at the number that ends the level: Arena needs one bag, yet a second
    // still raises the index to 2.
    EXPECT_EQ(BagInstantiate::instance->index, 2);
  }
}

TEST_F(Arrivals, TheEnemyZoneFreezesTheWalkerAndGoes) {
  enter();
  // The controls stay hidden until the objective is accepted, so this puts the hero in the state
  // in which he can walk into the zone.
  gm().ObjectiveOk();
  curb::SceneObject& zone = rt.create_object("Zone");
  zone.set_tag("EnemyTrigger");
  touch(ContactKind::TriggerEnter, zone);
  EXPECT_FALSE(hero().get<curb::OnFootControl>()->check);
  EXPECT_FALSE(gm().PauseButton->active_self());
  EXPECT_FALSE(gm().PlayerControl->active_self());
  EXPECT_FALSE(zone.active_self());
}

TEST_F(Arrivals, TheFirstMeetingStartsTheBriefingAndTheSecondTheDebriefing) {
  enter();
  gm().ObjectiveOk();
  curb::SceneObject& spot = rt.create_object("Meeting Point");
  spot.set_tag("Park");
  touch(ContactKind::TriggerEnter, spot);
  EXPECT_FALSE(hero().get<curb::OnFootControl>()->check);
  EXPECT_FALSE(gm().PlayerControl->active_self());
  EXPECT_TRUE(shown("Conversation Camera"));
  EXPECT_FALSE(shown("Main Camera"));
  EXPECT_TRUE(shown("Standing Double"));
  EXPECT_FALSE(spot.active_self());
  EXPECT_EQ(gm().parkingcount, 1);
  EXPECT_TRUE(object("Contact").get<curb::Animator>()->enabled());
  EXPECT_TRUE(shown("P0"));
  run_seconds(4.1);
  EXPECT_TRUE(shown("O0"));  // the briefing runs on the walker's component

  gm().SkipIntro();
  // Switched on by hand, so that finding it off afterwards can only be the second meeting's doing.
  gm().Skip->set_active(true);
  // The first meeting hid the spot, so it has to come back before it can be touched again.
  spot.set_active(true);
  touch(ContactKind::TriggerEnter, spot);
  EXPECT_EQ(gm().parkingcount, 2);
  EXPECT_FALSE(gm().Skip->active_self());
  EXPECT_TRUE(shown("P3"));
  EXPECT_FALSE(shown("P0"));
  run_seconds(5.1);
  EXPECT_TRUE(shown("O3"));
}

}  // namespace
}  // namespace game
