#include <gtest/gtest.h>

#include "engine/anim/ragdoll.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"

namespace curb {
namespace {

// An enemy's ragdoll of real bodies and colliders over a static floor whose top
// is at y = 0, one physics step a frame: hips, a spine on them and an arm off
// the spine, all in the air and apart, each with a body and a box, made
// dynamic with their colliders on, then handed to the animation, as an enemy's
// bones are until he dies.
class RagdollPhysicsTest : public ::testing::Test {
 protected:
  RagdollPhysicsTest() {
    rt.manual_clock()->set_frame_seconds(0.02);
    SceneObject& floor = rt.create_object("floor");
    floor.set_position({0, -0.5f, 0});
    floor.add<BoxCollider>().size = {40, 1, 40};

    SceneObject& enemy = rt.create_object("enemy");
    hips = &bone("hips", &enemy, {0, 2, 0});
    SceneObject& spine = bone("spine", hips, {0, 0.6f, 0});
    bone("arm", &spine, {0.6f, 0, 0});
    switch_ragdoll(*hips, false);
  }

  SceneObject& bone(const char* name, SceneObject* parent, glm::vec3 local) {
    SceneObject& b = rt.create_object(name, parent);
    b.set_local_position(local);
    RigidBody& body = b.add<RigidBody>();
    body.mass = 5;
    BoxCollider& box = b.add<BoxCollider>();
    box.size = {0.3f, 0.3f, 0.3f};
    bones.push_back({&b, &body, &box});
    return b;
  }

  struct Bone {
    SceneObject* object;
    RigidBody* body;
    BoxCollider* box;
  };

  Runtime rt;
  SceneObject* hips = nullptr;
  std::vector<Bone> bones;
};

// Positions are compared exactly, since a kinematic bone that nobody moves must not drift at all
// in 50 steps, one second.
TEST_F(RagdollPhysicsTest, AnimatedBonesTouchNothingAndHangWhereTheyArePut) {
  rt.run_frame();
  std::vector<glm::vec3> put;
  for (const Bone& b : bones) {
    EXPECT_TRUE(b.body->is_kinematic) << b.object->name();
    EXPECT_FALSE(b.box->enabled()) << b.object->name();
    EXPECT_EQ(b.box->attached_body(), nullptr) << b.object->name() << " is out of the world";
    put.push_back(b.object->position());
  }
  rt.run_frames(50);
  for (std::size_t i = 0; i < bones.size(); ++i) {
    EXPECT_EQ(bones[i].object->position(), put[i]) << bones[i].object->name();
  }
  EXPECT_TRUE(rt.error_log().lines().empty());
}

TEST_F(RagdollPhysicsTest, RagdolledBonesFallOntoTheFloor) {
  rt.run_frames(5);
  std::vector<glm::vec3> put;
  for (const Bone& b : bones) put.push_back(b.object->position());

  switch_ragdoll(*hips, true);
  for (const Bone& b : bones) {
    EXPECT_FALSE(b.body->is_kinematic) << b.object->name();
    EXPECT_TRUE(b.box->enabled()) << b.object->name();
    EXPECT_EQ(b.box->attached_body(), b.body) << b.object->name();
  }
  rt.run_frames(10);
  for (const Bone& b : bones) {
    EXPECT_LT(b.body->velocity().y, -1) << b.object->name() << " falls";
  }
  rt.run_frames(40);
  // Boxes of 0.3: the hips and the arm on the floor, the spine on the hips.
  const float rest[] = {0.15f, 0.45f, 0.15f};
  for (std::size_t i = 0; i < bones.size(); ++i) {
    const SceneObject& o = *bones[i].object;
    EXPECT_LT(o.position().y, put[i].y - 1) << o.name();
    EXPECT_NEAR(o.position().y, rest[i], 0.02f) << o.name();
  }
  EXPECT_TRUE(rt.error_log().lines().empty());
}

TEST_F(RagdollPhysicsTest, BackToAnimatedTheBonesStopAndLeaveTheWorld) {
  rt.run_frame();
  switch_ragdoll(*hips, true);
  rt.run_frames(10);
  switch_ragdoll(*hips, false);
  rt.run_frame();
  std::vector<glm::vec3> held;
  for (const Bone& b : bones) {
    EXPECT_EQ(b.box->attached_body(), nullptr) << b.object->name();
    EXPECT_EQ(b.body->velocity(), glm::vec3(0)) << b.object->name();
    held.push_back(b.object->position());
  }
  rt.run_frames(20);
  for (std::size_t i = 0; i < bones.size(); ++i) {
    EXPECT_EQ(bones[i].object->position(), held[i]) << bones[i].object->name();
  }
}

}  // namespace
}  // namespace curb
