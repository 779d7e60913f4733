#include "engine/kits/car_boarding.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/kits/car_control_panel.h"
#include "engine/kits/drivable_car.h"
#include "engine/kits/joystick.h"
#include "engine/kits/on_foot_control.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh.h"
#include "engine/physics/sphere_collider.h"

namespace curb {
namespace {

// A walker at the meeting point as a mission level has him, a car a few steps
// up the street pointing up it, and the car's control panel hidden until the
// drive. The walker's middle is 0.8 above the ground.
class CarBoardingTest : public ::testing::Test {
 protected:
  CarBoardingTest() {
    walker.set_position({0, 0.8f, 12});
    walker.add<OnFootControl>().joystick = &joystick.add<Joystick>();
    walker.add<CarBoarding>();
    walker.add<Mesh>();
    walker.add<SphereCollider>().is_trigger = true;
    head.add<Mesh>();
    sense.add<SphereCollider>().set_enabled(false);
    car.set_position({4, 0.9f, 14});
    car.add<DrivableCar>();
    panel.add<CarControlPanel>();
    panel.set_active(false);
    rt.run_frames(1);
  }
  // What the mission manager's drive and walk buttons do to the controls.
  void take_the_wheel() {
    joystick.set_active(false);
    panel.set_active(true);
  }
  void back_on_foot() {
    joystick.set_active(true);
    panel.set_active(false);
  }
  int parts_shown() const {
    int shown = 0;
    for (const Component* c : {static_cast<const Component*>(walker.get<Mesh>()),
                               static_cast<const Component*>(walker.get<SphereCollider>()),
                               static_cast<const Component*>(head.get<Mesh>())}) {
      shown += c->enabled() ? 1 : 0;
    }
    return shown;
  }

  Runtime rt;
  SceneObject& walker = rt.create_object("Walker");
  SceneObject& head = rt.create_object("Head", &walker);
  SceneObject& sense = rt.create_object("Sense", &walker);
  SceneObject& joystick = rt.create_object("Joystick");
  SceneObject& car = rt.create_object("Car");
  SceneObject& panel = rt.create_object("Vehicle Control");
};

TEST_F(CarBoardingTest, WalksToTheDriversDoorGoesInRidesAlongAndGetsOutBesideIt) {
  const glm::vec3 driver_door(4 - 1.6f, 0.8f, 14);
  const float start = glm::distance(walker.position(), driver_door);
  take_the_wheel();
  rt.run_frames(12);  // a fifth of a second: on his way to the door
  const float walking = glm::distance(walker.position(), driver_door);
  EXPECT_LT(walking, start);
  EXPECT_GT(walking, 0.1f);
  EXPECT_EQ(parts_shown(), 3);
  // At his walking speed the 3.1 units take him 0.78 s; he stands at the door
  // a quarter second more.
  rt.run_frames(38);
  EXPECT_NEAR(glm::distance(walker.position(), driver_door), 0, 1e-4f);
  EXPECT_EQ(parts_shown(), 3);
  EXPECT_FALSE(walker.get<CarBoarding>()->inside());
  rt.run_frames(14);  // in
  EXPECT_TRUE(walker.get<CarBoarding>()->inside());
  EXPECT_EQ(parts_shown(), 0);

  // The drive: up the street, then round to the east.
  car.set_position({10, 0.9f, 60});
  car.set_rotation(glm::quat(glm::radians(glm::vec3(0, 90, 0))));
  rt.run_frames(1);
  EXPECT_NEAR(glm::distance(walker.position(), car.position()), 0, 1e-4f);

  back_on_foot();
  rt.run_frames(1);
  // The car points along +x: its left, the driver's side, is +z.
  EXPECT_NEAR(glm::distance(walker.position(), glm::vec3(10, 0.8f, 60 + 1.6f)), 0, 1e-4f);
  EXPECT_NEAR(glm::dot(walker.forward(), glm::vec3(1, 0, 0)), 1, 1e-4f);
  EXPECT_EQ(parts_shown(), 3);
  EXPECT_FALSE(sense.get<SphereCollider>()->enabled());  // off before, off after
  EXPECT_FALSE(walker.get<CarBoarding>()->inside());
}

TEST_F(CarBoardingTest, GetsOutOnTheOtherSideWhenAWallStandsAtTheDriversDoor) {
  take_the_wheel();
  rt.run_frames(90);
  ASSERT_TRUE(walker.get<CarBoarding>()->inside());
  SceneObject& wall = rt.create_object("Wall");
  wall.set_position({4 - 2, 2, 14});
  wall.add<BoxCollider>().size = glm::vec3(1, 4, 10);
  rt.run_frames(1);
  back_on_foot();
  rt.run_frames(1);
  EXPECT_NEAR(glm::distance(walker.position(), glm::vec3(4 + 1.6f, 0.8f, 14)), 0, 1e-4f);
  EXPECT_EQ(parts_shown(), 3);
}

TEST_F(CarBoardingTest, AWalkerWhoseJoystickStaysUpNeverBoards) {
  // A level that leaves the car's panel up after the drive: the player is on foot.
  panel.set_active(true);
  rt.run_frames(60);
  EXPECT_FALSE(walker.get<CarBoarding>()->inside());
  EXPECT_EQ(parts_shown(), 3);
  EXPECT_NEAR(glm::distance(walker.position(), glm::vec3(0, 0.8f, 12)), 0, 1e-4f);
}

}  // namespace
}  // namespace curb
