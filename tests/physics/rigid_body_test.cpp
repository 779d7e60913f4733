/*
 * Follows rigid bodies through the changes game code can make while the simulation runs: switching
 * kinematic on and off, moving objects or their parents, setting velocities, adding and removing
 * bodies, resizing colliders and stopping time. Most tests set a scene up, run frames, make one
 * change and run on, then compare positions, velocities or contact counts with values worked out
 * by hand. They rely on a frame being one step of 0.02 seconds; the last test checks step counts
 * for other frame lengths with runtimes of its own.
 */
#include <functional>

#include "engine/physics/physics_schemas.h"
#include "engine/scene/schema.h"
#include "tests/physics/physics_fixture.h"
#include "tests/support/no_refs.h"

namespace curb::testing {
namespace {

using Kind = ContactKind;

class RigidBodies : public PhysicsTest {};

TEST_F(RigidBodies, KinematicBodyStaysPutUntilSwitchedOffThenFalls) {
  SceneObject& o = make("crate", {0, 10, 0});
  RigidBody& rb = body(o, true);
  box(o, glm::vec3(1));
  rt.run_frames(30);
  EXPECT_EQ(o.position(), glm::vec3(0, 10, 0));
  EXPECT_EQ(rb.velocity(), glm::vec3(0));

  rb.is_kinematic = false;
  rt.run_frames(25);
  // Half a second of free fall: about 1.2 m at about 4.9 m/s.
  EXPECT_NEAR(o.position().y, 10 - 0.5f * 9.81f * 0.25f, 0.1f);
  EXPECT_NEAR(rb.velocity().y, -9.81f * 0.5f, 0.2f);
}

TEST_F(RigidBodies, SwitchedToKinematicMidFallItStopsAndFollowsItsTransform) {
  SceneObject& gate = make("gate", {5, 10, 0});
  box(gate, glm::vec3(1), true);
  ContactLog& gate_log = gate.add<ContactLog>();
  SceneObject& o = make("crate", {0, 10, 0});
  RigidBody& rb = body(o);
  box(o, glm::vec3(1));
  rt.run_frames(20);
  rb.is_kinematic = true;
  // The switch is made between frames, so one frame runs to let physics take it up before the
  // resting place is noted.
  rt.run_frame();
  const glm::vec3 stopped = o.position();
  rt.run_frames(30);
  EXPECT_EQ(o.position(), stopped);
  EXPECT_EQ(rb.velocity(), glm::vec3(0));
  EXPECT_EQ(gate_log.events.size(), 0u);

  // Moved by code, the body is where its object is.
  o.set_position({5, 10, 0});
  rt.run_frames(2);
  EXPECT_EQ(gate_log.count(Kind::TriggerEnter), 1);
  EXPECT_EQ(gate_log.events.front().other, "crate");
  EXPECT_EQ(o.position(), glm::vec3(5, 10, 0));
  // Its velocity is what its transform did over the last step.
  for (int i = 0; i < 3; ++i) {
    // 0.1 units in a step of 0.02 seconds is a speed of 5. The crate shifts by 0.3 in all.
    o.translate({0.1f, 0, 0});
    rt.run_frame();
  }
  EXPECT_NEAR(rb.velocity().x, 5, 1e-3f);
}

TEST_F(RigidBodies, SolidsPhysicsMovesNeitherOfAreNotReportedUntilOneFalls) {
  ground();
  SceneObject& parked = make("parked", {0, 0.5f, 0});
  body(parked, true);
  box(parked, glm::vec3(1));
  // The crate spans x from 0 to 1 and the parked one from -0.5 to 0.5, so they overlap by half a
  // unit, and both touch the ground. Even so, nothing is reported while neither side is moved by
  // physics.
  SceneObject& o = make("crate", {0.5f, 0.5f, 0});
  RigidBody& rb = body(o, true);
  box(o, glm::vec3(1));
  ContactLog& log = o.add<ContactLog>();
  rt.run_frames(10);
  EXPECT_TRUE(log.events.empty());

  // Let go, it is under physics: it lands on the ground beside the parked one.
  rb.is_kinematic = false;
  rt.run_frames(2);
  // One for the ground and one for the parked crate.
  EXPECT_EQ(log.count(Kind::CollisionEnter), 2);
}

TEST_F(RigidBodies, CrateAtRestOnAStillLiftFallsWhenTheLiftMovesAway) {
  SceneObject& lift = make("lift", {0, -0.5f, 0});
  body(lift, true);
  box(lift, {4, 1, 4});
  SceneObject& o = make("crate", {0, 0.5f, 0});
  body(o);
  box(o, glm::vec3(1));
  rt.run_frames(300);  // long enough for the crate to settle and sleep
  EXPECT_NEAR(o.position().y, 0.5f, 0.05f);

  // The lift now spans x from 8 to 12, clear of the crate. A crate left asleep would hang at 0.5;
  // half a second of falling takes it to about -0.7.
  lift.set_position({10, -0.5f, 0});
  rt.run_frames(25);
  EXPECT_LT(o.position().y, -0.5f);
}

TEST_F(RigidBodies, StillKinematicBodyFollowsWhenOnlyAParentMoves) {
  SceneObject& gate = make("gate", {5, 0, 0});
  box(gate, glm::vec3(1), true);
  ContactLog& gate_log = gate.add<ContactLog>();
  SceneObject& cart = make("cart", {0, 0, 0});
  SceneObject& load = make("load", {0, 0, 0}, &cart);
  RigidBody& rb = body(load, true);
  box(load, glm::vec3(1));
  rt.run_frames(30);
  EXPECT_EQ(gate_log.events.size(), 0u);

  // The load's own local transform isn't touched, so a check of that alone would miss the move.
  cart.set_position({5, 0, 0});
  rt.run_frames(2);
  EXPECT_EQ(gate_log.count(Kind::TriggerEnter), 1);
  for (int i = 0; i < 3; ++i) {
    cart.translate({0.1f, 0, 0});
    rt.run_frame();
  }
  EXPECT_NEAR(rb.velocity().x, 5, 1e-3f);
}

TEST_F(RigidBodies, DynamicBodyMovedByCodeGoesOnFromThere) {
  SceneObject& o = make("crate", {0, 10, 0});
  body(o);
  box(o, glm::vec3(1));
  rt.run_frames(10);
  o.set_position({3, 50, 0});
  rt.run_frame();
  EXPECT_LT(o.position().y, 50);
  // After eleven steps the crate falls at about 2.2 units a second, which is 0.04 in one step. A
  // body that ignored the move would be near y = 10 instead.
  EXPECT_GT(o.position().y, 49.9f);
  EXPECT_EQ(o.position().x, 3);
}

TEST_F(RigidBodies, VelocitySetInOrBeforeTheWorldMovesTheBody) {
  SceneObject& in_world = make("in_world", {0, 0, 0});
  RigidBody& a = body(in_world);
  a.use_gravity = false;
  box(in_world, glm::vec3(1));
  // Still dormant, so its velocity is set before the body is in the world. It must be readable at
  // once and still count after wake.
  SceneObject& later = rt.create_dormant("later");
  later.set_position({0, 0, 10});
  RigidBody& b = later.add<RigidBody>();
  b.use_gravity = false;
  later.add<SphereCollider>();
  b.set_velocity({0, 2, 0});
  EXPECT_EQ(b.velocity(), glm::vec3(0, 2, 0));
  rt.wake(later);

  a.set_velocity({3, 0, 0});
  // One second, so the distances equal the speeds. Without gravity nothing else may change them,
  // which the tight tolerance on the velocity holds to.
  rt.run_frames(50);
  EXPECT_NEAR(in_world.position().x, 3, 0.05f);
  EXPECT_NEAR(a.velocity().x, 3, 1e-3f);
  EXPECT_NEAR(later.position().y, 2, 0.05f);
  EXPECT_EQ(later.position().z, 10);
}

TEST_F(RigidBodies, ABodyArrivingLaterTakesTheCollidersBelowItAndLeavingLetsThemGo) {
  SceneObject& crate = make("crate", {0, 10, 0});
  SceneObject& shell = make("shell", {0, 10, 0}, &crate);
  // The collider comes first and has no body above it yet, so it stands on its own until one is
  // added to the parent.
  BoxCollider& c = box(shell, glm::vec3(1));
  EXPECT_EQ(c.attached_body(), nullptr);
  RigidBody& rb = body(crate);
  EXPECT_EQ(c.attached_body(), &rb);
  rt.run_frames(10);
  EXPECT_LT(shell.position().y, 10);

  rt.destroy(rb);
  // The body leaves at the end of the frame, so the collider is let go only once a frame has run.
  // The reference rb must not be used from here on.
  rt.run_frame();
  EXPECT_EQ(c.attached_body(), nullptr);
  const glm::vec3 left = shell.position();
  rt.run_frames(10);
  EXPECT_EQ(shell.position(), left);
}

struct Change {
  // Becomes part of the test's name, so only letters, digits and underscores will do.
  const char* what;
  std::function<void(SceneObject&)> change;
  float rest_height;
};

// GoogleTest finds this by argument type, so it has to stay in the namespace of Change. It keeps
// failure messages readable.
void PrintTo(const Change& row, std::ostream* os) {
  *os << row.what;
}

class ColliderChanges : public PhysicsTest, public ::testing::WithParamInterface<Change> {};

// A unit crate rests on the ground; a changed measure counts from the next step.
TEST_P(ColliderChanges, CountFromTheNextStep) {
  ground();
  SceneObject& crate = make("crate", {0, 0.5f, 0});
  body(crate);
  box(crate, glm::vec3(1));
  rt.run_frames(30);
  // An assertion, since a crate that isn't at rest yet would make the height after the change
  // meaningless.
  ASSERT_NEAR(crate.position().y, 0.5f, 0.02f);
  GetParam().change(crate);
  rt.run_frames(100);
  EXPECT_NEAR(crate.position().y, GetParam().rest_height, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ColliderChanges,
    ::testing::Values(
        Change{"size", [](SceneObject& o) { o.get<BoxCollider>()->size = glm::vec3(3); }, 1.5f},
        // As a scene file or the console sets it: by its name in the schema.
        Change{"size_by_name",
               [](SceneObject& o) {
                 // A registry of its own will do: the schema only describes the type, and read
                 // writes to the component it's handed.
                 SchemaRegistry registry;
                 register_physics_schemas(registry);
                 registry.find("BoxCollider")
                     ->field("size")
                     ->read(*o.get<BoxCollider>(), nlohmann::json::array({3, 3, 3}), NoRefs{});
               },
               1.5f},
        Change{"object_scale", [](SceneObject& o) { o.set_local_scale(glm::vec3(2)); }, 1.0f},
        // The shape sits a unit above its object, which ends below the ground.
        Change{"center",
               [](SceneObject& o) {
                 // The underside is at y + 1 - 0.5, which meets the ground when y is -0.5.
                 o.get<BoxCollider>()->center = {0, 1, 0};
               },
               -0.5f}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(RigidBodies, NothingMovesWhileTheTimeScaleIsZero) {
  ground();
  SceneObject& o = make("crate", {0, 5, 0});
  ContactLog& log = o.add<ContactLog>();
  body(o);
  box(o, glm::vec3(1));
  rt.run_frames(100);
  const std::size_t heard = log.events.size();
  // Makes sure there were contacts, as otherwise the comparison after the pause would hold for an
  // empty log. Even the stays of a resting crate must stop.
  ASSERT_GT(heard, 0u);
  rt.time().set_time_scale(0);
  rt.run_frames(10);
  EXPECT_EQ(log.events.size(), heard);
  // Moved while time stands still, the crate must hang exactly there and start to fall only when
  // time runs again.
  o.set_position({0, 5, 0});
  rt.run_frames(10);
  EXPECT_EQ(o.position(), glm::vec3(0, 5, 0));
  rt.time().set_time_scale(1);
  rt.run_frames(10);
  EXPECT_LT(o.position().y, 5);
}

class StepCounter : public Component {
 public:
  static constexpr const char* kTypeName = "StepCounter";
  int steps = 0;
  void on_physics_step() override { ++steps; }
};

TEST_F(RigidBodies, OneStepForEveryFiftiethOfASecond) {
  struct Row {
    double frame_seconds;
    int frames;
    int steps;
  };
  // Frames of 1/60 second are shorter than a step, so some run none; frames of 0.05 hold two and a
  // half, so the remainder must carry over. Sixty times 1/60 may round to just under a second, yet
  // the count has to be exact.
  for (const Row& row : {Row{0.02, 100, 100}, Row{1.0 / 60, 60, 50}, Row{0.05, 20, 50}}) {
    // A fresh runtime for each row, so no leftover time from the row before is counted.
    Runtime runtime;
    runtime.manual_clock()->set_frame_seconds(row.frame_seconds);
    StepCounter& counter = runtime.create_object("counter").add<StepCounter>();
    runtime.run_frames(row.frames);
    EXPECT_EQ(counter.steps, row.steps) << row.frame_seconds << " s frames";
  }
}

}  // namespace
}  // namespace curb::testing
