#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/kits/car_axes.h"
#include "engine/kits/drivable_car.h"
#include "engine/kits/vehicle_controller.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"

namespace curb {
namespace {

// A 1200 kg box car on a wide static slab whose top is at y = 0, one physics
// step a frame. Bullet is deterministic but its numbers are its own, so the
// checks are ranges.
struct CarOnGround {
  CarOnGround() {
    rt.manual_clock()->set_frame_seconds(0.02);
    SceneObject& ground = rt.create_object("ground");
    ground.set_position({0, -0.5f, 0});
    ground.add<BoxCollider>().size = {400, 1, 400};
    car_object.set_position({0, 1.5f, 0});
    car_object.add<BoxCollider>().size = {2, 1.4f, 4.2f};
    car_body.mass = 1200;
  }

  void hold(const char* axis, float value) { rt.input().axes[axis] = value; }
  void seconds(double s) { rt.run_frames(static_cast<int>(std::lround(s * 50))); }
  // Dropped from just above the ground, it comes to rest on its wheels.
  void settle() { seconds(2); }
  float heading() const { return delta_angle(0, car_object.euler_angles().y); }

  Runtime rt;
  SceneObject& car_object = rt.create_object("car");
  RigidBody& car_body = car_object.add<RigidBody>();
  DrivableCar& car = car_object.add<DrivableCar>();
};

class RaycastCarTest : public ::testing::Test, public CarOnGround {};

TEST_F(RaycastCarTest, RestsUprightOnItsSpringsAboveTheGround) {
  settle();
  const float bottom = car_object.position().y - 0.7f;
  EXPECT_GT(bottom, 0.2f);  // on its wheels, not on its belly
  EXPECT_LT(bottom, 0.6f);  // the springs carry the weight
  EXPECT_GT(car_object.up().y, 0.999f);
  EXPECT_LT(std::abs(car.speed()), 0.05f);
  EXPECT_LT(glm::length(car_body.velocity()), 0.05f);
  EXPECT_TRUE(rt.error_log().lines().empty());
}

TEST_F(RaycastCarTest, ThrottleDrivesItOnlyWhileTheDrivingFlagIsSet) {
  struct Row {
    const char* what;
    bool driving;
    float throttle;
    float least, most;  // metres covered in 3 s
  };
  // 8 m/s² would give 36 m; the wheels slip a little and the car squats.
  const Row rows[] = {
      {"flag on, full throttle", true, 1, 25, 37},
      {"flag on, reverse", true, -1, -37, -15},  // capped at the reverse speed of 8 m/s
      {"flag off ignores full throttle", false, 1, -0.05f, 0.05f},
  };
  for (const Row& row : rows) {
    CarOnGround t;
    t.settle();
    const glm::vec3 start = t.car_object.position();
    vehicle_controller(t.rt).set_driving(row.driving);
    t.hold(kThrottleAxis, row.throttle);
    t.seconds(3);
    const float covered = t.car_object.position().z - start.z;
    EXPECT_GT(covered, row.least) << row.what;
    EXPECT_LT(covered, row.most) << row.what;
    // Backing up, the pushing rear wheels let it wander a little.
    EXPECT_NEAR(t.car_object.position().x, start.x, 0.5f) << row.what;
    EXPECT_NEAR(t.heading(), 0, 2) << row.what;
    EXPECT_NEAR(t.car.speed(), glm::dot(t.car_body.velocity(), t.car_object.forward()), 1e-4f);
    EXPECT_EQ(t.car.velocity(), t.car_body.velocity());
    if (!row.driving) {
      EXPECT_LT(std::abs(t.car.speed()), 0.05f) << row.what;
    }
  }
}

TEST_F(RaycastCarTest, ClearingTheFlagMidDriveLetsItRollToAStop) {
  settle();
  hold(kThrottleAxis, 1);
  seconds(1.5);
  EXPECT_GT(car.speed(), 8);
  vehicle_controller(rt).set_driving(false);
  seconds(1);
  EXPECT_GT(car.speed(), 4);  // rolling drag of 2 m/s² takes time
  EXPECT_EQ(car.command().throttle, 0);
  seconds(6);
  EXPECT_LT(std::abs(car.speed()), 0.05f);
  const float parked = car_object.position().z;
  seconds(1);
  EXPECT_NEAR(car_object.position().z, parked, 0.01f);
}

TEST_F(RaycastCarTest, SteeringTurnsItTheWayOfTheStick) {
  struct Row {
    float steering;
    float sign;
  };
  for (const Row row : {Row{1, 1}, Row{-1, -1}}) {
    CarOnGround t;
    t.settle();
    t.hold(kThrottleAxis, 0.5f);
    t.hold(kSteeringAxis, row.steering);
    // Far wider than the bicycle model's turn: the tyres give sideways, and
    // the car drifts out of the bend.
    t.seconds(3);
    EXPECT_GT(t.car_object.position().x * row.sign, 2) << row.steering;
    EXPECT_GT(t.heading() * row.sign, 25) << row.steering;
    EXPECT_GT(t.car_object.up().y, 0.95f) << "stays on its wheels " << row.steering;
  }
}

TEST_F(RaycastCarTest, StandingStillTheWheelsTurnButTheCarDoesNot) {
  settle();
  hold(kSteeringAxis, 1);
  seconds(1);
  EXPECT_NEAR(heading(), 0, 0.5f);
  EXPECT_NEAR(car_object.position().z, 0, 0.05f);
}

TEST_F(RaycastCarTest, BrakeStopsItAndHeldAtAStandstillBacksItUp) {
  settle();
  hold(kThrottleAxis, 1);
  seconds(2);
  const float cruising = car.speed();
  EXPECT_GT(cruising, 12);
  hold(kThrottleAxis, 0);
  hold(kBrakeAxis, 1);
  seconds(0.5);
  EXPECT_LT(car.speed(), cruising - 6);  // 20 m/s² would take off 10 m/s
  EXPECT_GT(car.speed(), 0);
  seconds(5);
  EXPECT_LT(car.speed(), -car.reverse_speed + 1);
  EXPECT_GT(car.speed(), -car.reverse_speed - 1);
}

TEST_F(RaycastCarTest, TheEngineCutsOutAtTopSpeed) {
  car.max_speed = 10;
  settle();
  hold(kThrottleAxis, 1);
  seconds(6);
  EXPECT_GT(car.speed(), 9);
  EXPECT_LT(car.speed(), 10.5f);
}

TEST_F(RaycastCarTest, StandsStillWhilePaused) {
  settle();
  hold(kThrottleAxis, 1);
  seconds(0.5);
  rt.time().set_time_scale(0);
  const glm::vec3 at = car_object.position();
  seconds(1);
  EXPECT_EQ(car_object.position(), at);
  rt.time().set_time_scale(1);
  seconds(0.5);
  EXPECT_GT(car_object.position().z, at.z + 1);
}

TEST_F(RaycastCarTest, AKinematicBodyFallsBackToTheKinematicModel) {
  car_body.is_kinematic = true;
  car_object.set_position({0, 0, 0});
  hold(kThrottleAxis, 1);
  seconds(1);
  // The bicycle model's own figure: 8 m/s² over 50 steps of 0.02 s.
  EXPECT_NEAR(car_object.position().z, 4.08f, 1e-3f);
  EXPECT_NEAR(car.speed(), 8, 1e-3f);
}

TEST(RaycastCar, KeepsDrivingWhenItsBodyLeavesTheWorldAndComesBack) {
  struct Row {
    const char* what;
    double away;  // seconds out of the world
  };
  // Out of the world the kinematic model moves the car. Back within the same
  // frame, the wheels are the same but the Bullet body under them is new.
  const Row rows[] = {{"for half a second", 0.5}, {"within one frame", 0}};
  for (const Row& row : rows) {
    CarOnGround t;
    t.settle();
    t.hold(kThrottleAxis, 1);
    t.seconds(1);
    t.car_body.set_enabled(false);
    t.seconds(row.away);
    t.car_body.set_enabled(true);
    const float back_at = t.car_object.position().z;
    t.seconds(1);
    EXPECT_GT(t.car_object.position().z, back_at + 3) << row.what;
    EXPECT_GT(t.car_object.position().y - 0.7f, 0.1f) << row.what;
    EXPECT_TRUE(t.rt.error_log().lines().empty()) << row.what;
  }
}

TEST_F(RaycastCarTest, ABadWheelIsAnErrorLineNotACrash) {
  car.wheel_radius = 0;
  rt.run_frames(1);
  ASSERT_FALSE(rt.error_log().lines().empty());
  EXPECT_EQ(rt.error_log().lines()[0],
            "[DrivableCar on /car] physics step: a car's wheel radius, suspension and track must "
            "be above 0");
}

}  // namespace
}  // namespace curb
