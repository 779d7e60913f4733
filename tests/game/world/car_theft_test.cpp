/*
 * Checks how the stolen car reacts to what it touches: a parking spot, an enemy zone or a dealing
 * point ends the drive, and a fast enough collision kills an enemy. Apart from the dealing point
 * test, which moves the car and lets the physics step find the overlap, the tests report a contact
 * with the car as receiver and then read the drive state, the log, the game manager and the kill
 * count. The base rig is set up and entered before the car is made, and one frame runs before a
 * test begins.
 */
#include <gtest/gtest.h>

#include "engine/kits/vehicle_controller.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "game/world/CarControls.h"
#include "game/world/SnatchedCar.h"
#include "tests/game/combat/combat_rig.h"

namespace game {
namespace {

using curb::ContactKind;

// The fixtures' arena with a car on physics, outside everything.
struct CarTheft : testing::CombatRig {
  curb::SceneObject* car = nullptr;

  void SetUp() override {
    CombatRig::SetUp();
    enter();
    car = &rt.create_object("Car");
    car->set_tag("Vehicle");
    car->set_position({-50, 0, -50});
    car->add<curb::RigidBody>().use_gravity = false;
    car->add<curb::BoxCollider>().size = {2, 1.4f, 4.2f};
    car->add<CarControls>();
    car->add<SnatchedCar>();
    rt.run_frame();
  }
  curb::RigidBody& body() { return *car->get<curb::RigidBody>(); }
  bool driving() { return curb::vehicle_controller(rt).driving(); }
  curb::SceneObject& volume(const char* name, const char* tag) {
    curb::SceneObject& o = rt.create_object(name);
    o.set_tag(tag);
    return o;
  }
  void meet(ContactKind kind, curb::SceneObject& other) {
    curb::report_contact(rt, kind, *car, other);
  }
  // Velocity and contact follow each other with no frame in between, so no physics step can change
  // the speed before the collision is handled.
  void run_over(int n, float speed) {
    body().set_velocity({0, 0, speed});
    meet(ContactKind::CollisionEnter, thug(n));
  }
};

TEST_F(CarTheft, TheParkingSpotStopsTheCarAtOnceAndOffersTheSkip) {
  meet(ContactKind::TriggerEnter, volume("Parking", "parking"));
  EXPECT_FALSE(driving());
  EXPECT_TRUE(gm().Skip->active_self());
  EXPECT_TRUE(logged("enter"));
  EXPECT_TRUE(body().is_kinematic);
}

TEST_F(CarTheft, AnEnemyZoneLeavesTheCarUnderPhysicsForATenthOfARealSecond) {
  gm().PauseFunction();  // real time: it freezes also while paused
  meet(ContactKind::TriggerEnter, volume("Zone", "EnemyTrigger"));
  EXPECT_FALSE(driving());
  EXPECT_FALSE(logged("enter"));
  rt.run_frames(5);  // 0.083 s
  EXPECT_FALSE(body().is_kinematic);
  // Seven frames make 7/60 = 0.117 s, just past the tenth of a second that five frames fell short
  // of.
  rt.run_frames(2);
  EXPECT_TRUE(body().is_kinematic);
}

// Through the physics step: the car drives through the point twice.
TEST_F(CarTheft, ADealingPointTakesOneDelivery) {
  curb::SceneObject& point = volume("Dealing Point", "dealingpoint");
  point.set_position({-50, 0, -30});
  auto& box = point.add<curb::BoxCollider>();
  box.size = {6, 4, 6};
  box.is_trigger = true;
  body().is_kinematic = true;
  rt.run_frame();
  rt.debug_log().take_new();
  // Every pass starts 20 units away, outside the 6 unit box, so the second arrival is a new entry
  // and not a lasting overlap. A single "enter" in the log then means that the second one did
  // nothing.
  for (int pass = 0; pass < 2; ++pass) {
    car->set_position({-50, 0, -50});
    rt.run_frames(3);
    car->set_position({-50, 0, -30});
    rt.run_frames(3);
  }
  EXPECT_EQ(rt.debug_log().take_new(), std::vector<std::string>{"enter"});
  EXPECT_FALSE(box.enabled());
  EXPECT_FALSE(driving());
}

TEST_F(CarTheft, OnlyFasterThanTenUnitsASecondRunsAnEnemyDownAndTheKillCounts) {
  // The limit itself does not kill: the speed has to be above 10.
  run_over(1, 10.0f);
  EXPECT_FALSE(enemy(1).dead);
  EXPECT_EQ(thug(1).tag(), "Enemy");
  run_over(1, 10.01f);
  EXPECT_TRUE(enemy(1).dead);
  EXPECT_EQ(thug(1).tag(), "dead");
  EXPECT_EQ(fight().noenemiesdead, 1);
  run_over(1, 20.0f);  // a second collision finds it "dead"
  EXPECT_EQ(fight().noenemiesdead, 1);
  run_over(2, 12.0f);
  EXPECT_EQ(fight().noenemiesdead, 2);
  run_seconds(0.9);
  EXPECT_FALSE(gm().LevelComplete->active_self());
  run_seconds(0.2);
  EXPECT_TRUE(gm().LevelComplete->active_self());  // two of two, one second later
}

TEST_F(CarTheft, ARunDownsRoutineGoesWithTheCar) {
  fight().totalenemies = 1;
  run_over(1, 15.0f);
  // The kill is counted on contact, but the wait of one second before completion ends with the
  // car.
  car->set_active(false);
  run_seconds(2);
  EXPECT_EQ(fight().noenemiesdead, 1);
  EXPECT_FALSE(gm().LevelComplete->active_self());
}

}  // namespace
}  // namespace game
