/*
 * Checks how the car scores by hitting tagged props, and how some contacts set props loose by
 * making their bodies no longer kinematic. A contact reported on the car reaches GetPoints, which
 * decides by the prop's tag and the kind of contact how many points to add and which feedback
 * object to show. A scored prop becomes "Untagged", while a target is hidden and leaves an effect
 * in its place. Cards are collected when the component starts, so it matters whether a test makes
 * its props before or after start().
 */
#include "game/world/GetPoints.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/physics/contact_dispatch.h"
#include "engine/physics/physics_schemas.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/schema.h"
#include "game/world/items.h"
#include "game/world/register.h"

namespace game {
namespace {

using curb::ContactKind;

struct ScoreTargets : ::testing::Test {
  curb::Runtime rt;
  curb::SceneObject& car = rt.create_object("car");
  curb::SceneObject& foot = feedback("foot");
  curb::SceneObject& tri = feedback("tri");
  curb::SceneObject& vlc = feedback("vlc");
  curb::SceneObject& effect = rt.create_object("effect");
  // Null until start() is called, so that a test can first place the props that have to be there
  // when the component starts.
  GetPoints* points = nullptr;

  void SetUp() override {
    curb::register_physics_schemas(curb::schemas(rt));
    register_world_schemas(curb::schemas(rt));
    effect.add<curb::RigidBody>().is_kinematic = true;  // a component to copy with it
  }
  curb::SceneObject& feedback(const char* name) {
    curb::SceneObject& o = rt.create_object(name);
    o.set_active(false);
    return o;
  }
  // A prop with a kinematic body, tagged as the scene would tag it.
  curb::SceneObject& prop(const std::string& name, const std::string& tag) {
    curb::SceneObject& o = rt.create_object(name);
    o.set_tag(tag);
    o.add<curb::RigidBody>().is_kinematic = true;
    return o;
  }
  void start() {
    points = &car.add<GetPoints>();
    points->foot = &foot;
    points->tri = &tri;
    points->vlc = &vlc;
    points->prefab = &effect;
    // The references are set before this frame, in which the component starts and collects the
    // props tagged "cards".
    rt.run_frame();
  }
  void hit(ContactKind kind, curb::SceneObject& other) {
    curb::report_contact(rt, kind, car, other);
  }
  // Reads the body without a null check, so the object must have one, as everything from prop()
  // does.
  static bool loose(curb::SceneObject& o) { return !o.get<curb::RigidBody>()->is_kinematic; }
};

TEST_F(ScoreTargets, EachTagScoresItsPointsAndFeedbackOnItsKindOfContact) {
  // A row with 0 points and no feedback is a contact that has to be ignored, leaving the prop's
  // tag as it was.
  struct Row {
    const char* tag;
    ContactKind kind;
    int points;
    const char* feedback;
  };
  const Row rows[] = {
      {"football", ContactKind::TriggerEnter, 10, "foot"},
      {"football", ContactKind::CollisionEnter, 10, "foot"},
      {"cards", ContactKind::TriggerEnter, 10, "foot"},
      {"bottle", ContactKind::CollisionEnter, 20, "tri"},
      {"vlc", ContactKind::CollisionEnter, 20, "vlc"},
      {"box", ContactKind::CollisionEnter, 20, "tri"},
      {"pipe", ContactKind::CollisionEnter, 20, "tri"},
      {"bottle", ContactKind::TriggerEnter, 0, nullptr},  // bottles score on collision only
      {"cards", ContactKind::CollisionEnter, 0, nullptr},
      {"Untagged", ContactKind::CollisionEnter, 0, nullptr},
  };
  start();
  for (const Row& row : rows) {
    // Each row needs a new prop, because a scored one has lost its tag.
    curb::SceneObject& p = prop(std::string("prop ") + row.tag, row.tag);
    // The score runs on through the table, so only the difference counts: the first three rows
    // bring it to 30 and the bottle then takes it to 50.
    const int before = points->score;
    hit(row.kind, p);
    EXPECT_EQ(points->score - before, row.points) << row.tag;
    if (row.feedback) {
      EXPECT_TRUE(rt.find_path(row.feedback)->active_self()) << row.tag;
      EXPECT_EQ(p.tag(), "Untagged") << row.tag;
    } else {
      EXPECT_EQ(p.tag(), row.tag);
    }
    // 61 frames are just over one second, the time a feedback stays on, so the next row cannot
    // pass on a feedback left over from this one.
    rt.run_frames(61);  // feedback off again
  }
}

TEST_F(ScoreTargets, TheSameBottleTwiceScoresOnce) {
  start();
  curb::SceneObject& bottle = prop("bottle", "bottle");
  hit(ContactKind::CollisionEnter, bottle);
  hit(ContactKind::CollisionEnter, bottle);
  // The first hit takes the tag away, so the second finds nothing to score and the total is 20,
  // not 40.
  EXPECT_EQ(points->score, 20);
}

TEST_F(ScoreTargets, TheCardSetsEveryCardLooseAndEachThenScores) {
  curb::SceneObject& a = prop("card a", "cards");
  curb::SceneObject& b = prop("card b", "cards");
  start();
  curb::SceneObject& card = prop("card", "card");
  curb::SceneObject& late = prop("late card", "cards");  // tagged after the start: not collected
  hit(ContactKind::TriggerEnter, card);
  // These 10 points are for the card itself; the two loose cards add 10 each below, which makes
  // 30.
  EXPECT_EQ(points->score, 10);
  EXPECT_TRUE(loose(a));
  EXPECT_TRUE(loose(b));
  EXPECT_FALSE(loose(late));
  // The card that sets the others loose stays kinematic itself.
  EXPECT_FALSE(loose(card));
  hit(ContactKind::TriggerEnter, a);
  hit(ContactKind::TriggerEnter, b);
  EXPECT_EQ(points->score, 30);
}

TEST_F(ScoreTargets, AFootballTriggerSetsItLoose) {
  start();
  curb::SceneObject& ball = prop("ball", "football");
  hit(ContactKind::TriggerEnter, ball);
  EXPECT_TRUE(loose(ball));
  curb::SceneObject& kicked = prop("kicked", "football");
  hit(ContactKind::CollisionEnter, kicked);
  // A collision with a football scores too, but only the trigger contact changes its body.
  EXPECT_FALSE(loose(kicked));
}

TEST_F(ScoreTargets, TheFirstFeedbackRoutineHidesEveryFeedback) {
  start();
  hit(ContactKind::CollisionEnter, prop("bottle", "bottle"));
  // Half a second in, the first hit's routine is still waiting when the second feedback comes on.
  // That one is therefore hidden after 30 frames instead of a full second of its own.
  rt.run_frames(30);
  hit(ContactKind::CollisionEnter, prop("can", "vlc"));
  EXPECT_TRUE(tri.active_self());
  EXPECT_TRUE(vlc.active_self());
  rt.run_frames(30);  // one second after the first hit
  EXPECT_FALSE(tri.active_self());
  EXPECT_FALSE(vlc.active_self());
}

TEST_F(ScoreTargets, ATargetLeavesACopyOfTheEffectAndTheMovedTemplate) {
  start();
  curb::SceneObject& target = prop("target", "target");
  target.set_position({5, 1, 9});
  hit(ContactKind::CollisionEnter, target);
  EXPECT_EQ(points->score, 20);
  EXPECT_FALSE(target.active_self());
  // The template itself is moved to the target, not just the copy made from it.
  EXPECT_EQ(effect.position(), glm::vec3(5, 1, 9));
  int copies = 0;
  for (curb::SceneObject* root : rt.roots()) {
    // The copy has the template's name, so only its address tells the two apart.
    if (root->name() == "effect" && root != &effect) {
      ++copies;
      EXPECT_EQ(root->position(), glm::vec3(5, 1, 9));
      EXPECT_NE(root->get<curb::RigidBody>(), nullptr);
    }
  }
  EXPECT_EQ(copies, 1);
}

TEST_F(ScoreTargets, ItemsSetLooseAFootballThatRollsIn) {
  curb::SceneObject& crate = rt.create_object("crate");
  crate.add<items>();
  curb::SceneObject& ball = prop("ball", "football");
  curb::SceneObject& inner = rt.create_object("inner", &ball);
  inner.add<curb::RigidBody>().is_kinematic = true;
  curb::SceneObject& bottle = prop("bottle", "bottle");
  rt.run_frame();
  curb::report_contact(rt, ContactKind::TriggerEnter, crate, bottle);
  // The bottle is kinematic as well and enters the same crate, so it is the tag that decides.
  EXPECT_FALSE(loose(bottle));
  curb::report_contact(rt, ContactKind::TriggerEnter, crate, ball);
  EXPECT_TRUE(loose(ball));
}

}  // namespace
}  // namespace game
