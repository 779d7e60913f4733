/*
 * Checks which flags the ragdoll's switch sets, on plain components without any physics. SetUp
 * registers the types, each test then calls build() for the enemy, and expect_bones() compares
 * every bone and the enemy's own parts with one of the two states. The ragdoll enters the animated
 * state on the first frame; later calls of set_ragdoll() act at once.
 */
#include "engine/anim/ragdoll.h"

#include <gtest/gtest.h>

#include "engine/anim/anim_schemas.h"
#include "engine/anim/animator.h"
#include "engine/core/runtime.h"

namespace curb {
namespace {

// Stand-ins for the physics components, known to the ragdoll only by their
// type names and schemas.
class RigidBody : public Component {
 public:
  static constexpr const char* kTypeName = "RigidBody";
  // Starts false, so the first frame has to turn it on for the bones to count as animated.
  bool is_kinematic = false;
};
class BoxCollider : public Component {
 public:
  static constexpr const char* kTypeName = "BoxCollider";
};
// A second kind of collider, worn by the spine: a switch that handled boxes alone would leave it
// on.
class SphereCollider : public Component {
 public:
  static constexpr const char* kTypeName = "SphereCollider";
};
// Bears the name RigidBody but registers no is_kinematic field, which leads to the fault for a
// missing flag.
class BareBody : public Component {
 public:
  static constexpr const char* kTypeName = "RigidBody";
};

class RagdollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    register_anim_schemas(schemas(rt));
    schemas(rt).add<RigidBody>().field("is_kinematic", &RigidBody::is_kinematic);
    schemas(rt).add<BoxCollider>();
    schemas(rt).add<SphereCollider>();
  }

  // An enemy whose own body and trigger are not bones, with two bones below
  // its root bone, one of them hidden; the scene left every bone dynamic and
  // every collider on.
  void build() {
    SceneObject& enemy = rt.create_object("enemy");
    // The enemy is the parent of the root bone, so these two lie outside the part of the tree the
    // ragdoll may touch.
    own_body = &enemy.add<RigidBody>();
    own_trigger = &enemy.add<BoxCollider>();
    animator = &enemy.add<Animator>();
    SceneObject& hips = rt.create_object("hips", &enemy);
    SceneObject& spine = rt.create_object("spine", &hips);
    SceneObject& arm = rt.create_object("arm", &spine);
    // The switch has to find bones on inactive objects too, or the arm would keep its scene state.
    arm.set_active(false);
    for (SceneObject* bone : {&hips, &spine, &arm}) bodies.push_back(&bone->add<RigidBody>());
    colliders = {&hips.add<BoxCollider>(), &spine.add<SphereCollider>(), &arm.add<BoxCollider>()};
    ragdoll = &enemy.add<Ragdoll>();
    ragdoll->root = &hips;
  }

  // Kinematic is the opposite of ragdolled and collider enabled is equal to it. The enemy's own
  // body and trigger must read the same in both states.
  void expect_bones(bool ragdolled) {
    for (RigidBody* body : bodies)
      EXPECT_EQ(body->is_kinematic, !ragdolled) << body->object().path();
    for (Component* c : colliders) EXPECT_EQ(c->enabled(), ragdolled) << c->object().path();
    EXPECT_FALSE(own_body->is_kinematic);
    EXPECT_TRUE(own_trigger->enabled());
  }

  Runtime rt;
  RigidBody* own_body = nullptr;
  Component* own_trigger = nullptr;
  Animator* animator = nullptr;
  std::vector<RigidBody*> bodies;
  std::vector<Component*> colliders;
  Ragdoll* ragdoll = nullptr;
};

TEST_F(RagdollTest, StartsAnimatedAndSwitchesBonesAndAnimator) {
  build();
  rt.run_frame();
  expect_bones(false);
  EXPECT_FALSE(ragdoll->ragdolled());

  ragdoll->set_ragdoll(true);
  expect_bones(true);
  EXPECT_TRUE(ragdoll->ragdolled());
  EXPECT_FALSE(animator->enabled());

  ragdoll->set_ragdoll(false);
  expect_bones(false);
  EXPECT_TRUE(animator->enabled());
  EXPECT_TRUE(rt.error_log().lines().empty());
}

TEST_F(RagdollTest, AnimatorLeftAloneAtStart) {
  // A character whose animator waits for its cue keeps it off until then.
  build();
  // Starting animated differs here from set_ragdoll(false), which does turn the animator on.
  animator->set_enabled(false);
  rt.run_frame();
  expect_bones(false);
  EXPECT_FALSE(animator->enabled());
}

// The same empty root shows in two ways: a direct call throws to its caller, while the start
// inside a frame ends as a line in the error log.
TEST_F(RagdollTest, MissingRootOrKinematicFlagIsAFault) {
  build();
  ragdoll->root = nullptr;
  EXPECT_THROW(ragdoll->set_ragdoll(true), Fault);
  rt.run_frame();
  EXPECT_EQ(rt.error_log().lines(),
            std::vector<std::string>{"[Ragdoll on /enemy] started: empty reference"});

  // A second runtime, where BareBody is the one type registered as RigidBody.
  Runtime other;
  register_anim_schemas(schemas(other));
  schemas(other).add<BareBody>();
  SceneObject& enemy = other.create_object("enemy");
  SceneObject& hips = other.create_object("hips", &enemy);
  hips.add<BareBody>();
  Ragdoll& r = enemy.add<Ragdoll>();
  r.root = &hips;
  // Caught by hand because the message matters, not just the type; the failure line is reached
  // only if nothing was thrown.
  try {
    r.set_ragdoll(true);
    ADD_FAILURE() << "no fault";
  } catch (const Fault& f) {
    EXPECT_STREQ(f.what(), "RigidBody has no field is_kinematic");
  }
}

}  // namespace
}  // namespace curb
