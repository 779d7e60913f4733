/*
 * Checks the car's kinematic driving model, the driving flag that gates its input, and the
 * on-screen panel that feeds it. Input travels one way: a test or a panel button sets an axis, the
 * car reads the axes in its fixed physics step while the flag is set, and speed and position
 * follow. Frames run at 60 a second but physics steps are 0.02 s, so one second is 60 frames and
 * 50 steps. Expected figures come from the model's rates: 8 units/s² of throttle, 20 of brake and
 * 2 of rolling drag.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/kits/car_axes.h"
#include "engine/kits/car_control_panel.h"
#include "engine/kits/drivable_car.h"
#include "engine/kits/vehicle_controller.h"
#include "engine/physics/rigid_body.h"

namespace curb {
namespace {

class CarTest : public ::testing::Test {
 protected:
  // The axis keeps its value until it is written again, so a held throttle lasts over later
  // frames.
  void hold(const char* axis, float value) { rt.input().axes[axis] = value; }
  // Rounding rather than truncating keeps a product such as 0.4 × 60 from losing a frame to
  // floating-point error.
  void seconds(double s) { rt.run_frames(static_cast<int>(std::lround(s * 60))); }

  Runtime rt;
  SceneObject& body = rt.create_object("car");
  DrivableCar& car = body.add<DrivableCar>();
};

TEST(DrivableCar, ObeysThrottleOnlyWhileTheDrivingFlagIsSet) {
  struct Row {
    const char* what;
    bool driving;
    float throttle;
    float forward;  // distance covered in one second
    float speed;
  };
  // 8 units/s² over 50 steps of 0.02 s: 8 units/s, 0.0032 × (1 + ... + 50) units.
  const Row rows[] = {
      {"flag off ignores full throttle", false, 1, 0, 0},
      {"flag on, full throttle", true, 1, 4.08f, 8},
      {"flag on, half throttle", true, 0.5f, 2.04f, 4},
      {"flag on, no throttle", true, 0, 0, 0},
  };
  for (const Row& row : rows) {
    Runtime rt;
    SceneObject& body = rt.create_object("car");
    body.set_position({5, 0, 5});
    DrivableCar& car = body.add<DrivableCar>();
    vehicle_controller(rt).set_driving(row.driving);
    rt.input().axes[kThrottleAxis] = row.throttle;
    rt.run_frames(60);
    EXPECT_NEAR(body.position().z - 5, row.forward, 1e-3f) << row.what;
    EXPECT_NEAR(body.position().x, 5, 1e-4f) << row.what;
    EXPECT_NEAR(car.speed(), row.speed, 1e-3f) << row.what;
    // The command is what the car acts on, so with the flag off it reads 0 although the axis is
    // still at full throttle.
    EXPECT_FLOAT_EQ(car.command().throttle, row.driving ? row.throttle : 0) << row.what;
  }
}

TEST_F(CarTest, ClearingTheFlagMidDriveTakesTheInputAwayAndTheCarRollsToAStop) {
  hold(kThrottleAxis, 1);
  seconds(1);
  vehicle_controller(rt).set_driving(false);
  seconds(1);
  EXPECT_NEAR(car.speed(), 6, 1e-3f);  // only rolling drag, 2 units/s²
  // From 6 units/s a drag of 2 units/s² needs 3 s, so the fourth second shows that drag ends at
  // exactly 0 and does not push the car backwards.
  seconds(4);
  EXPECT_FLOAT_EQ(car.speed(), 0);
  const float parked = body.position().z;
  seconds(1);
  EXPECT_FLOAT_EQ(body.position().z, parked);

  vehicle_controller(rt).set_driving(true);
  seconds(1);
  EXPECT_GT(body.position().z, parked + 4);
}

// How the game parks a car: the flag off and the body kinematic.
TEST_F(CarTest, AKinematicBodyWithTheFlagClearedStandsAtOnce) {
  // Without a kinematic body the car would roll on for seconds after the flag is cleared, as in
  // the test above.
  body.add<RigidBody>().is_kinematic = true;
  hold(kThrottleAxis, 1);
  seconds(1);
  ASSERT_GT(car.speed(), 7);
  vehicle_controller(rt).set_driving(false);
  // Two frames last about 0.033 s, enough for at least one 0.02 s physics step to see the cleared
  // flag.
  rt.run_frames(2);
  const float parked = body.position().z;
  EXPECT_FLOAT_EQ(car.speed(), 0);
  seconds(1);
  EXPECT_FLOAT_EQ(body.position().z, parked);
  vehicle_controller(rt).set_driving(true);
  seconds(1);
  EXPECT_GT(body.position().z, parked + 3);
}

TEST(DrivableCar, SteeringTurnsTheWayOfTheStickWhileMoving) {
  struct Row {
    float steering;
    float sign;
  };
  for (const Row row : {Row{1, 1}, Row{-1, -1}}) {
    Runtime rt;
    SceneObject& body = rt.create_object("car");
    body.add<DrivableCar>();
    rt.input().axes[kThrottleAxis] = 1;
    rt.input().axes[kSteeringAxis] = row.steering;
    rt.run_frames(60);  // about 50 degrees of turn: 0.89 t² radians at full lock
    EXPECT_GT(body.position().x * row.sign, 0.5f) << row.steering;
    // Euler angles can read a left turn of 50 degrees as 310; delta_angle gives the signed turn
    // from 0, here -50, and the sign makes both rows the same check.
    EXPECT_NEAR(delta_angle(0, body.euler_angles().y) * row.sign, 50, 2) << row.steering;
  }
}

TEST_F(CarTest, StandingStillTheWheelsTurnButTheCarDoesNot) {
  hold(kSteeringAxis, 1);
  seconds(1);
  EXPECT_FLOAT_EQ(body.euler_angles().y, 0);
  EXPECT_EQ(body.position(), glm::vec3(0));
}

TEST_F(CarTest, BrakeStopsTheCarAndHeldAtAStandstillBacksItUp) {
  hold(kThrottleAxis, 1);
  seconds(1);
  hold(kThrottleAxis, 0);
  hold(kBrakeAxis, 1);
  // These 24 frames hold 20 physics steps, each taking off 0.4 units/s, so the speed lands on 0
  // before reversing begins.
  seconds(0.4);  // 20 units/s² stops 8 units/s in 0.4 s
  EXPECT_FLOAT_EQ(car.speed(), 0);
  seconds(5);
  EXPECT_FLOAT_EQ(car.speed(), -car.reverse_speed);
}

TEST_F(CarTest, SpeedNeverPassesTheTopSpeed) {
  hold(kThrottleAxis, 5);  // out of range: read as full throttle
  seconds(10);
  EXPECT_FLOAT_EQ(car.speed(), car.max_speed);
  EXPECT_NEAR(glm::length(car.velocity()), car.max_speed, 1e-3f);
}

TEST_F(CarTest, StandsStillWhilePaused) {
  hold(kThrottleAxis, 1);
  rt.time().set_time_scale(0);
  seconds(1);
  EXPECT_EQ(body.position(), glm::vec3(0));
}

TEST_F(CarTest, ABadWheelbaseIsAnErrorLineNotACrash) {
  car.wheelbase = 0;
  hold(kThrottleAxis, 1);
  rt.run_frames(2);  // the first fixed step falls in the second frame
  ASSERT_FALSE(rt.error_log().lines().empty());
  EXPECT_EQ(rt.error_log().lines()[0],
            "[DrivableCar on /car] physics step: a car's wheelbase must be above 0");
  EXPECT_EQ(body.position(), glm::vec3(0));
}

TEST(DrivingFlag, IsSetAtStartAndAgainWhenASceneLoads) {
  Runtime rt;
  EXPECT_TRUE(vehicle_controller(rt).driving());
  vehicle_controller(rt).set_driving(false);
  rt.run_frame();
  EXPECT_FALSE(vehicle_controller(rt).driving());
  // The new scene's setup does nothing, so the flag can only have been set again by the load
  // itself, which happens in the next frame.
  rt.switch_scene("Level2", [] {});
  rt.run_frame();
  EXPECT_TRUE(vehicle_controller(rt).driving());
  EXPECT_EQ(&vehicle_controller(rt), rt.find_service<VehicleController>());
}

// The base fixture is built first, so the runtime and the car exist before the panel is added.
class PanelTest : public CarTest {
 protected:
  SceneObject& controls = rt.create_object("controls");
  CarControlPanel& panel = controls.add<CarControlPanel>();
};

TEST_F(PanelTest, HeldButtonsDriveTheCar) {
  panel.press("Gas");
  seconds(1);
  EXPECT_NEAR(car.speed(), 8, 1e-3f);
  panel.release("Gas");
  EXPECT_FLOAT_EQ(rt.input().axis(kThrottleAxis), 0);
  panel.press("Brake");
  EXPECT_FLOAT_EQ(rt.input().axis(kBrakeAxis), 1);

  struct Row {
    bool left, right;
    float steering;
  };
  const Row rows[] = {{true, false, -1}, {false, true, 1}, {true, true, 0}, {false, false, 0}};
  for (const Row& row : rows) {
    // The rows run on one panel, each setting both buttons afresh. Left counts -1 and right +1, so
    // both together cancel to 0. The first row also releases a right button that was not pressed,
    // which is allowed.
    row.left ? panel.press("Left") : panel.release("Left");
    row.right ? panel.press("Right") : panel.release("Right");
    EXPECT_FLOAT_EQ(rt.input().axis(kSteeringAxis), row.steering) << row.left << row.right;
  }
}

TEST_F(PanelTest, HidingThePanelLetsGoOfEveryButton) {
  panel.press("Gas");
  panel.press("Right");
  controls.set_active(false);
  EXPECT_FLOAT_EQ(rt.input().axis(kThrottleAxis), 0);
  EXPECT_FLOAT_EQ(rt.input().axis(kSteeringAxis), 0);
  // A press while the panel is hidden is ignored; otherwise the throttle would stick with no
  // visible button to let go of.
  panel.press("Gas");
  EXPECT_FLOAT_EQ(rt.input().axis(kThrottleAxis), 0);
  seconds(1);
  EXPECT_FLOAT_EQ(car.speed(), 0);
}

TEST_F(PanelTest, AnUnknownButtonIsAFault) {
  EXPECT_THROW(panel.press("Horn"), Fault);
  // Button names are matched by exact case, and a release checks the name just as a press does.
  EXPECT_THROW(panel.release("gas"), Fault);
}

}  // namespace
}  // namespace curb
