#include <cmath>

#include "tests/physics/physics_fixture.h"

namespace curb::testing {
namespace {

using Kind = ContactKind;

struct Crossing {
  const char* what;
  bool falls;             // dynamic under gravity, else kinematic and moved by code along x
  bool trigger_on_mover;  // the mover carries the trigger on a child; the volume is solid
};

void PrintTo(const Crossing& row, std::ostream* os) {
  *os << row.what;
}

class TriggerCrossing : public PhysicsTest, public ::testing::WithParamInterface<Crossing> {};

// A mover passes through a unit volume at the origin: one enter when they
// first overlap, stays while they do, one exit after, on both sides alike.
TEST_P(TriggerCrossing, EnterStaysThenExitInOrderOnBothSides) {
  const Crossing& row = GetParam();
  SceneObject& volume = make("volume", {0, 0, 0});
  box(volume, glm::vec3(1), !row.trigger_on_mover);
  ContactLog& volume_log = volume.add<ContactLog>();

  SceneObject& mover = make("mover", row.falls ? glm::vec3(0, 3, 0) : glm::vec3(-3, 0, 0));
  ContactLog& mover_log = mover.add<ContactLog>();
  body(mover, !row.falls);
  if (row.trigger_on_mover) {
    SceneObject& sensor = make("sensor", mover.position(), &mover);
    box(sensor, glm::vec3(1), true);
  } else {
    mover.add<SphereCollider>();
  }

  for (int i = 0; i < 80; ++i) {
    rt.run_frame();
    if (!row.falls) mover.translate({0.1f, 0, 0});
  }

  const std::string other_of_volume = row.trigger_on_mover ? "sensor" : "mover";
  EXPECT_EQ(mover_log.story(),
            (std::vector<std::string>{"trigger enter volume", "trigger stay volume",
                                      "trigger exit volume"}));
  EXPECT_EQ(volume_log.story(), (std::vector<std::string>{"trigger enter " + other_of_volume,
                                                          "trigger stay " + other_of_volume,
                                                          "trigger exit " + other_of_volume}));
  const ContactEvent* enter = mover_log.first(Kind::TriggerEnter);
  const ContactEvent* exit = mover_log.first(Kind::TriggerExit);
  ASSERT_TRUE(enter && exit);
  EXPECT_EQ(volume_log.first(Kind::TriggerEnter)->frame, enter->frame);
  EXPECT_EQ(volume_log.first(Kind::TriggerExit)->frame, exit->frame);
  // The shapes first overlap one unit from the centre, coming and going.
  const auto along = [&](const ContactEvent& e) { return row.falls ? e.position.y : e.position.x; };
  EXPECT_NEAR(std::abs(along(*enter)), 1.0f, 0.25f);
  EXPECT_NEAR(std::abs(along(*exit)), 1.0f, 0.25f);
  EXPECT_GT(mover_log.count(Kind::TriggerStay), 5);
  EXPECT_EQ(mover_log.count(Kind::CollisionEnter), 0);
  // Triggers carry no velocity and no points.
  EXPECT_TRUE(enter->contact.points.empty());
  EXPECT_EQ(enter->contact.relative_velocity, glm::vec3(0));
}

INSTANTIATE_TEST_SUITE_P(
    Movers, TriggerCrossing,
    ::testing::Values(Crossing{"kinematic_through_static_trigger", false, false},
                      Crossing{"falling_through_static_trigger", true, false},
                      Crossing{"kinematic_trigger_through_static_solid", false, true},
                      Crossing{"falling_trigger_through_static_solid", true, true}),
    [](const auto& info) { return std::string(info.param.what); });

// A trigger and what it overlaps, both standing still, stay in touch step
// after step; either one moving is seen at once.
TEST_F(PhysicsTest, StillTriggerOverStillShapesStaysUntilOneOfThemMoves) {
  SceneObject& g = ground();
  SceneObject& crate = make("crate", {10, 0.5f, 0});
  body(crate);
  box(crate, glm::vec3(1));
  SceneObject& guard = make("guard", {0, 0.5f, 0});
  body(guard, true);
  guard.add<SphereCollider>().is_trigger = true;
  ContactLog& log = guard.add<ContactLog>();
  rt.run_frames(300);  // the crate settles and sleeps
  EXPECT_EQ(log.story(), (std::vector<std::string>{"trigger enter ground", "trigger stay ground"}));
  EXPECT_EQ(log.count(Kind::TriggerStay), 299);

  log.events.clear();
  crate.set_position({0, 0.5f, 0.5f});  // put under the guard
  rt.run_frames(2);
  EXPECT_EQ(log.count(Kind::TriggerEnter), 1);
  EXPECT_EQ(log.first(Kind::TriggerEnter)->other, "crate");

  log.events.clear();
  // The ground's edge slides to just beside the guard: their boxes still
  // overlap, their shapes no longer do.
  g.set_position({-20.45f, -0.5f, 0});
  rt.run_frame();
  EXPECT_EQ(log.count(Kind::TriggerExit), 1);
  EXPECT_EQ(log.first(Kind::TriggerExit)->other, "ground");
}

// A zone carried by its parents: moving one of them moves it, and so does
// moving it under another parent, which then carries it instead.
TEST_F(PhysicsTest, AStaticTriggerGoesWhereverItsParentsTakeIt) {
  ground();
  SceneObject& crate = make("crate", {10, 0.5f, 0});
  body(crate);
  box(crate, glm::vec3(1));
  SceneObject& old_post = make("old post", {0, 0, 0});
  SceneObject& arm = make("arm", {0, 0.5f, 0}, &old_post);
  SceneObject& zone = make("zone", {0, 0.5f, 0}, &arm);
  box(zone, glm::vec3(1), true);
  ContactLog& log = zone.add<ContactLog>();
  SceneObject& new_post = make("new post", {20, 0, 0});
  rt.run_frames(300);  // the crate settles and sleeps
  ASSERT_TRUE(log.events.empty());

  old_post.set_position({10, 0, 0});
  rt.run_frame();
  EXPECT_EQ(log.story(), std::vector<std::string>{"trigger enter crate"});

  arm.set_parent(&new_post, false);  // the zone goes to x = 20
  rt.run_frame();
  EXPECT_EQ(log.story(), (std::vector<std::string>{"trigger enter crate", "trigger exit crate"}));
  old_post.set_position({0, 0, 0});
  new_post.set_position({10, 0, 0});
  rt.run_frame();
  EXPECT_EQ(log.story(), (std::vector<std::string>{"trigger enter crate", "trigger exit crate",
                                                   "trigger enter crate"}));
}

}  // namespace
}  // namespace curb::testing
