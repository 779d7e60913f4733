/*
 * Exercises the enemies of the combat arena, and a passer-by built from one of them: noticing,
 * approaching, kicking, hitting, dying and being run over. Most tests place the hero at a chosen
 * distance and report a contact by hand with sense(), which runs the enemy's reaction at once;
 * others let frames pass so that the physics step finds the contact itself. enter() has to come
 * first, because the rig's accessors look objects up in the loaded scene. The enemy's `check` flag
 * is the state they share: it is true while he fights. Delays are tested by looking just before
 * and just after the moment they end.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/audio/audio_service.h"
#include "engine/kits/ai_character_control.h"
#include "engine/kits/minimap_target_icon.h"
#include "engine/kits/third_person_character.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/combat/HitEnemy.h"
#include "game/combat/Level7Data.h"
#include "tests/game/combat/combat_rig.h"

namespace game {
namespace {

using curb::ContactKind;
using testing::CombatRig;

using Enemies = CombatRig;

TEST_F(Enemies, DistanceDecidesBetweenFightingApproachingAndNothing) {
  struct Row {
    float distance;
    bool fights, walks;
  };
  const Row rows[] = {
      {0.5f, true, false},  {1.0f, true, false},  // exactly one unit is fought
      {1.01f, false, true}, {5.99f, false, true},
      {6.0f, false, false},  // exactly six units: not noticed
  };
  enter();
  for (const Row& row : rows) {
    enemy(1).Anim->set_enabled(false);  // a fresh animator: nothing set
    enemy(1).Anim->set_enabled(true);
    // The animator reset does not touch this flag. Left set by the 1.0 row, it would make the 1.01
    // row look like a fight.
    enemy(1).check = false;
    stand_off(1, row.distance);
    sense(ContactKind::TriggerStay, 1);
    EXPECT_EQ(enemy(1).check, row.fights) << row.distance;
    EXPECT_EQ(enemy(1).Anim->get_bool("Fight"), row.fights) << row.distance;
    EXPECT_EQ(enemy(1).Anim->get_bool("Walk"), row.walks) << row.distance;
    // A walk of speed 3 × the frame's time towards him; a fight or nothing stays put.
    const float step = row.walks ? 3 * rt.time().delta() : 0.0f;
    // With a frame of 1/60 second, for example, the step is 0.05, so a gap of 5.99 shrinks to
    // 5.94.
    EXPECT_NEAR(gap(1), row.distance - step, 1e-4f) << row.distance;
    if (row.walks) {
      EXPECT_EQ(enemy(1).Player.get_if(), &hero());
      EXPECT_EQ(enemy(1).PlayerAnim.get_if(), hero().get<curb::Animator>());
    }
  }
}

TEST_F(Enemies, TwoComingFromOneSideTakePlacesBesideEachOtherAndStillStopWithinOneUnit) {
  enter();
  // The hero is 4 and 4.3 units away, beyond fighting range and inside six, so both start by
  // walking along the same line.
  thug(1).set_position({0, 0.8f, 0});
  thug(2).set_position({0, 0.8f, -0.3f});  // right behind him
  hero().set_position({0, 0.8f, 4});
  float widest_step = 0;
  for (int frame = 0; frame < 180 && !(enemy(1).check && enemy(2).check); ++frame) {
    // Positions are taken before the contacts and compared before the frame runs, so `widest_step`
    // measures only what the reaction to a contact moves.
    const glm::vec3 was[] = {thug(1).position(), thug(2).position()};
    for (int n : {1, 2}) sense(ContactKind::TriggerStay, n);
    for (int n : {1, 2}) {
      widest_step = std::max(widest_step, glm::distance(thug(n).position(), was[n - 1]));
    }
    rt.run_frames(1);
  }
  ASSERT_TRUE(enemy(1).check && enemy(2).check) << "both fighting";
  for (int n : {1, 2}) EXPECT_LE(gap(n), 1.0f) << n;
  // They began 0.3 apart, so they must have spread out on the way rather than queued.
  EXPECT_GE(glm::distance(thug(1).position(), thug(2).position()), 0.7f) << "side by side";
  EXPECT_LE(widest_step, 3 * rt.time().delta() + 1e-4f) << "never faster than his speed";
}

TEST_F(Enemies, OnlyBeyondSixUnitsDoesLeavingDisengage) {
  enter();
  stand_off(1, 1);
  sense(ContactKind::TriggerStay, 1);
  ASSERT_TRUE(enemy(1).check);
  // Six units exactly changes nothing in either direction: it does not start a fight, as the
  // distance table shows, and leaving at that distance does not end one.
  stand_off(1, 6);
  sense(ContactKind::TriggerExit, 1);
  EXPECT_TRUE(enemy(1).check);
  EXPECT_FALSE(enemy(1).Anim->get_bool("Idle"));
  stand_off(1, 6.01f);
  sense(ContactKind::TriggerExit, 1);
  EXPECT_FALSE(enemy(1).check);
  EXPECT_TRUE(enemy(1).Anim->get_bool("Idle"));
  EXPECT_FALSE(enemy(1).Anim->get_bool("Fight"));
}

TEST_F(Enemies, ADeadEnemyIgnoresThePlayer) {
  enter();
  // Only the flag is set, without the rest of dying, so the body could still react. Three units
  // would normally make him walk and half a unit would make him fight.
  enemy(1).dead = true;
  const glm::vec3 at = thug(1).position();
  stand_off(1, 3);
  sense(ContactKind::TriggerStay, 1);
  stand_off(1, 0.5f);
  sense(ContactKind::TriggerStay, 1);
  EXPECT_FALSE(enemy(1).check);
  EXPECT_EQ(thug(1).position(), at);
}

// The physics step itself: the hero's and the enemy's volumes find each other.
TEST_F(Enemies, KicksEveryThreeSecondsWithinOneUnitAndThePendingKickStillFires) {
  enter();
  // No contact is reported by hand in this test. The first kick falls between 2.9 and 3.05 seconds
  // after this.
  stand_off(1, 0.8f);
  run_seconds(2.9);
  EXPECT_TRUE(enemy(1).check);
  EXPECT_NE(enemy(1).Anim->current_clip(), "Kick2");
  run_seconds(0.15);
  EXPECT_EQ(enemy(1).Anim->current_clip(), "Kick2");
  // A step back to 3 units: still fighting, walking up again, the next kick on time.
  run_seconds(1.1);
  stand_off(1, 3);
  run_seconds(0.05);
  EXPECT_TRUE(enemy(1).check);
  EXPECT_LT(gap(1), 3.0f);
  // He keeps his distance; the kick asked for before he stepped back comes
  // three seconds after the first one.
  const auto kicks = [&] {
    // About 4.2 seconds have passed, so a kick due near six falls inside 150 frames at 60 a
    // second. The hero is put back to three units before each frame; otherwise the enemy would
    // walk into range and a kick would prove nothing about the pending one. Any frame showing
    // "Kick2" counts, so the first kick must have played out by now.
    for (int i = 0; i < 150; ++i) {
      hero().set_position(thug(1).position() + glm::vec3(0, 0, 3));
      rt.run_frame();
      if (enemy(1).Anim->current_clip() == "Kick2") return true;
    }
    return false;
  };
  EXPECT_TRUE(kicks());
}

TEST_F(Enemies, WalksAtMostItsSpeedAndStandsStillWhilePaused) {
  enter();
  // Close enough to be noticed, and far enough that a second of walking at speed 3 leaves about
  // 2.5 units, so he does not stop early to fight.
  stand_off(1, 5.5f);
  const glm::vec3 start = thug(1).position();
  run_seconds(1);
  const float walked = glm::distance(thug(1).position(), start);
  EXPECT_LE(walked, 3.0f + 1e-4f);
  // The 0.3 units of slack allow for a short delay before he sets off.
  EXPECT_GT(walked, 2.7f);
  gm().PauseFunction();
  const glm::vec3 paused_at = thug(1).position();
  run_seconds(2);
  EXPECT_EQ(thug(1).position(), paused_at);
}

TEST_F(Enemies, FacesThePlayerAndTurnsItsHealthBarToTheCamera) {
  enter();
  stand_off(1, 0.9f);
  sense(ContactKind::TriggerStay, 1);
  enemy(1).Player = hero();
  // The hero moves from the enemy's z side to his x side, still within one unit, so the enemy has
  // to turn to face along x.
  hero().set_position(thug(1).position() + glm::vec3(0.9f, 0, 0));
  rt.run_frame();
  EXPECT_NEAR(thug(1).forward().x, 1.0f, 1e-3f);
  const glm::vec3 to_camera =
      glm::normalize(object("Main Camera").position() - enemy(1).HealthSlider->object().position());
  // Both vectors have unit length, so a dot product of 1 means the bar points straight at the
  // camera.
  EXPECT_NEAR(glm::dot(enemy(1).HealthSlider->object().forward(), to_camera), 1.0f, 1e-3f);
}

TEST_F(Enemies, TwentyHealthSurvivesFourHitsAndEveryLaterHitFailsTheLevelOneRealSecondOn) {
  enter();
  stand_off(1, 0.5f);
  // Hits count only during a fight, so the enemy has to be engaged first.
  sense(ContactKind::TriggerStay, 1);
  // These references are set by hand because this test never goes through an approach, the case in
  // which the distance test checks that they get filled.
  enemy(1).Player = hero();
  enemy(1).PlayerAnim = hero().get<curb::Animator>();
  // Each hit takes 5 of the 20. The fourth reaches 0 without failing the level; it takes a fifth
  // hit on empty health to do that.
  for (int expected : {15, 10, 5, 0}) {
    enemy(1).OnHit();
    EXPECT_EQ(fight().health, expected);
    EXPECT_FLOAT_EQ(fight().HealthSlider->value(), static_cast<float>(expected));
    EXPECT_TRUE(hero().get<curb::Animator>()->get_bool("Hit"));
    rt.run_frame();
  }
  EXPECT_FALSE(gm().LevelFailed->active_self());
  enemy(1).OnHit();
  EXPECT_TRUE(hero().get<curb::Animator>()->get_bool("Death"));
  EXPECT_EQ(fight().health, 0);
  gm().PauseFunction();  // the failure comes in real time
  run_seconds(0.9);
  EXPECT_FALSE(gm().LevelFailed->active_self());
  run_seconds(0.2);
  EXPECT_TRUE(gm().LevelFailed->active_self());
  // Hiding the panel makes the next hit prove itself: it has to start a new delay and show the
  // panel again.
  gm().LevelFailed->set_active(false);
  enemy(1).OnHit();
  run_seconds(1.1);
  EXPECT_TRUE(gm().LevelFailed->active_self());
}

TEST_F(Enemies, HitsOutsideAFightDoNothing) {
  enter();
  enemy(1).OnHit();
  EXPECT_EQ(fight().health, 20);
  EXPECT_TRUE(rt.error_log().lines().empty());
}

TEST_F(Enemies, DeathHandsTheBodyToTheRagdollCriesAndIsGoneFiveSecondsLater) {
  enter();
  curb::SceneObject& body = thug(1);
  // Taken before the death so that the marker can still be checked afterwards.
  curb::Ref<curb::SceneObject> mark = enemy(1).item;
  ASSERT_TRUE(mark->active_self());
  // Drops what was played so far, so the single sound expected below is the cry.
  curb::audio(rt).take_played();
  enemy(1).DestroyFunction();
  EXPECT_TRUE(enemy(1).dead);
  EXPECT_FALSE(mark->active_self());
  // The root body stops being simulated and its capsule is switched off, while the bones under
  // "Hips" do the reverse and take over the fall.
  EXPECT_TRUE(body.get<curb::RigidBody>()->is_kinematic);
  EXPECT_TRUE(body.get<curb::CapsuleCollider>()->is_trigger);
  EXPECT_FALSE(body.get<curb::CapsuleCollider>()->enabled());
  EXPECT_FALSE(body.get<curb::Animator>()->enabled());
  EXPECT_FALSE(body.get<curb::ThirdPersonCharacter>()->enabled());
  for (auto* bone : object("Hips").get_all_in_children<curb::RigidBody>(true))
    EXPECT_FALSE(bone->is_kinematic) << bone->object().name();
  for (auto* bone : object("Hips").get_all_in_children<curb::Collider>(true))
    EXPECT_TRUE(bone->enabled()) << bone->object().name();
  const auto played = curb::audio(rt).take_played();
  ASSERT_EQ(played.size(), 1u);
  EXPECT_TRUE(played[0].clip == "cry1" || played[0].clip == "cry2") << played[0].clip;
  // The switches above are checked right after the call, but the removed components only after a
  // frame.
  rt.run_frame();
  EXPECT_FALSE(body.get<curb::AiCharacterControl>());
  EXPECT_FALSE(body.get<curb::NavAgent>());
  // The reference turns false once the object is destroyed. From here on the test asks `gone` and
  // no longer touches `body`, which would dangle after the five seconds.
  curb::Ref<curb::SceneObject> gone(body);
  run_seconds(4.8);
  EXPECT_TRUE(gone);
  run_seconds(0.3);
  EXPECT_FALSE(gone);
  EXPECT_TRUE(rt.error_log().lines().empty()) << rt.error_log().lines().front();
}

TEST_F(Enemies, TheFirstKillRevealsTheDealingPointWhileTheCountIsOne) {
  enter();
  curb::SceneObject& point = object("Dealing Point 0");
  thug(1).add<Level7Data>().dealingpoint = point;
  rt.run_frame();
  EXPECT_FALSE(point.active_self());
  // Hidden by hand so that the check below shows the reveal switching it back on.
  enemy(1).item->set_active(false);
  fight().noenemiesdead = 1;
  rt.run_frame();
  EXPECT_TRUE(point.active_self());
  EXPECT_TRUE(enemy(1).item->active_self());
  EXPECT_EQ(curb::MinimapTargetIcon::of(rt).target.get_if(), &thug(1));
  // The second half undoes the reveal and points the minimap elsewhere. With a count of two, a
  // frame must leave both as they are, so the reveal depends on exactly one kill and not on at
  // least one.
  fight().noenemiesdead = 2;
  point.set_active(false);
  curb::MinimapTargetIcon::of(rt).target = object("Contact");
  rt.run_frame();
  EXPECT_FALSE(point.active_self());
  EXPECT_EQ(curb::MinimapTargetIcon::of(rt).target.get_if(), &object("Contact"));
}

// A passer-by made from the fighting enemy's parts, and a car to hit him.
struct PassersBy : CombatRig {
  // Points into the scene, which owns the car; it is null until SetUp has created it.
  curb::SceneObject* car = nullptr;
  void SetUp() override {
    CombatRig::SetUp();
    enter();
    curb::SceneObject& man = thug(2);
    man.set_tag("Untagged");
    HitEnemy& passer = man.add<HitEnemy>();
    // Copied from the enemy controller, so this has to happen before that component is destroyed
    // below. After that, enemy(2) must not be used in these tests.
    passer.playerRoot = enemy(2).playerRoot;
    passer.deathSoundClips = {curb::SoundClip{"cry1"}};
    rt.destroy(enemy(2));
    car = &rt.create_object("Car");
    car->set_tag("Vehicle");
    auto& body = car->add<curb::RigidBody>();
    body.use_gravity = false;
    car->add<curb::CapsuleCollider>();
    // Far from the passer-by and without gravity, so the car does not run into him by itself and
    // only hit_at() reports a collision.
    car->set_position({100, 0, 0});
    rt.run_frame();
  }
  // Reports a collision to the passer-by as if the car had struck him at `speed`. The car stays
  // where it is; only its velocity is set, along x alone, so its magnitude equals `speed`.
  void hit_at(float speed) {
    car->get<curb::RigidBody>()->set_velocity({speed, 0, 0});
    curb::report_contact(rt, ContactKind::CollisionEnter, thug(2), *car);
  }
};

TEST_F(PassersBy, OnlyAVehicleFasterThanTenUnitsASecondKnocksHimDown) {
  // Each of the first two hits misses one condition: the right tag at exactly 10, then 30 without
  // the tag. Only 10.01 with the tag meets both.
  hit_at(10.0f);
  EXPECT_TRUE(thug(2).get<curb::Animator>()->enabled());
  car->set_tag("Untagged");
  hit_at(30.0f);
  EXPECT_TRUE(thug(2).get<curb::Animator>()->enabled());
  car->set_tag("Vehicle");
  hit_at(10.01f);
  EXPECT_FALSE(thug(2).get<curb::Animator>()->enabled());
  EXPECT_TRUE(thug(2).get<curb::RigidBody>()->is_kinematic);
  // As with a dying enemy, the root stops being simulated and the bones take over.
  EXPECT_FALSE(thug(2).find_child("Hips")->get<curb::RigidBody>()->is_kinematic);
  EXPECT_EQ(fight().noenemiesdead, 0);  // counted nowhere
  curb::Ref<curb::SceneObject> gone(thug(2));
  // He disappears between 9.9 and 10.1 seconds after the hit, about twice the time a dead enemy
  // stays.
  run_seconds(9.9);
  EXPECT_TRUE(gone);
  run_seconds(0.2);
  EXPECT_FALSE(gone);
}

}  // namespace
}  // namespace game
