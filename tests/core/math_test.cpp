/*
 * Checks the engine's angle and vector helpers against values worked out by hand, then the world
 * and local placement of scene objects built in a Runtime. The transform cases run in sequence
 * within a test: a call moves the object from where the previous one left it, so their order
 * matters.
 */
#include "engine/core/math.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"

namespace curb {
namespace {

void expect_near(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Math, EulerRoundTripsAndTurnsTheAxesAsDocumented) {
  struct Row {
    glm::vec3 euler;
    glm::vec3 forward;  // where +z ends up
  };
  // For {30, 45, 10}, y is -sin 30 = -0.5 and x and z are cos 30 * sin 45 = 0.6124; the roll of 10
  // leaves forward alone.
  const Row rows[] = {
      {{0, 0, 0}, {0, 0, 1}},    {{0, 90, 0}, {1, 0, 0}},  // yaw right: forward turns to +x
      {{-90, 0, 0}, {0, 1, 0}},                            // pitch up
      {{0, 180, 0}, {0, 0, -1}}, {{30, 45, 10}, {0.6124f, -0.5f, 0.6124f}},
  };
  for (const Row& row : rows) {
    const glm::quat q = quat_from_euler(row.euler);
    expect_near(q * glm::vec3(0, 0, 1), row.forward);
    const glm::quat back = quat_from_euler(euler_from_quat(q));
    // q and -q are the same rotation, so only the size of the dot product counts.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f) << row.euler.x << "," << row.euler.y;
  }
  expect_near(euler_from_quat(quat_from_euler({30, 45, 10})), {30, 45, 10});
  expect_near(euler_from_quat(quat_from_euler({0, -90, 0})), {0, 270, 0});
}

TEST(Math, AnglesInterpolateTheShorterWayRound) {
  struct Row {
    float from, to, t, expected;
  };
  // Turns by the signed shorter way without wrapping the result: 350 to 10 is +20, so halfway is
  // 360, and t = 2 is clamped to 1.
  for (const Row r : {Row{350, 10, 0.5f, 360}, Row{10, 350, 0.5f, 0}, Row{0, 90, 0.5f, 45},
                      Row{0, 270, 1, -90}, Row{0, 90, 2, 90}}) {
    EXPECT_NEAR(lerp_angle(r.from, r.to, r.t), r.expected, 1e-4f) << r.from << "->" << r.to;
  }
  EXPECT_FLOAT_EQ(delta_angle(350, 10), 20);
  EXPECT_FLOAT_EQ(delta_angle(10, 350), -20);
}

TEST(Math, MoveTowardsNeverOvershoots) {
  expect_near(move_towards(glm::vec3(0), glm::vec3(10, 0, 0), 3), {3, 0, 0});
  expect_near(move_towards(glm::vec3(0), glm::vec3(1, 0, 0), 3), {1, 0, 0});
  EXPECT_FLOAT_EQ(move_towards(5.0f, 0.0f, 2.0f), 3.0f);
  EXPECT_FLOAT_EQ(move_towards(5.0f, 4.0f, 2.0f), 4.0f);
}

TEST(Math, SlerpDirectionBlendsDirectionAndLength) {
  // Direction and length blend apart: halfway between lengths 1 and 2 is 1.5, along the 45 degree
  // diagonal.
  expect_near(slerp_direction({1, 0, 0}, {0, 0, 2}, 0.5f), glm::vec3(0.70711f, 0, 0.70711f) * 1.5f);
  expect_near(slerp_direction({1, 0, 0}, {0, 0, 1}, 0), {1, 0, 0});
  expect_near(slerp_direction({1, 0, 0}, {0, 0, 1}, 1), {0, 0, 1});
}

TEST(Transform, WorldValuesFollowTheParentChain) {
  Runtime rt;
  SceneObject& car = rt.create_object("car");
  SceneObject& door = rt.create_object("door", &car);
  car.set_position({10, 0, 0});
  car.set_euler_angles({0, 90, 0});
  car.set_local_scale({2, 2, 2});
  door.set_local_position({0, 0, 1});
  // The local (0, 0, 1) is scaled to 2, turned by the yaw onto +x and added to 10, giving 12.
  expect_near(door.position(), {12, 0, 0});
  expect_near(door.forward(), {1, 0, 0});
  door.set_position({10, 0, 4});
  // The offset (0, 0, 4) from the car, turned back by 90 degrees to -x and halved by the scale,
  // gives -2.
  expect_near(door.local_position(), {-2, 0, 0});
  expect_near(door.lossy_scale(), {2, 2, 2});

  // Re-parenting keeps the world placement.
  door.set_parent(nullptr);
  expect_near(door.position(), {10, 0, 4});
  expect_near(door.forward(), {1, 0, 0});
}

TEST(Transform, TranslateRotateAndLookAt) {
  Runtime rt;
  SceneObject& o = rt.create_object("o");
  o.set_euler_angles({0, 90, 0});
  o.translate({0, 0, 5});  // along its own forward
  expect_near(o.position(), {5, 0, 0});
  o.translate({0, 0, 5}, Space::World);
  expect_near(o.position(), {5, 0, 5});
  o.rotate({0, 1, 0}, 90);
  expect_near(o.forward(), {0, 0, -1});
  o.look_at({5, 0, 15});
  expect_near(o.forward(), {0, 0, 1});
  o.look_at({5, 10, 5});  // straight up still gives a rotation
  expect_near(o.forward(), {0, 1, 0});
}

}  // namespace
}  // namespace curb
