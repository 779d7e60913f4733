/*
 * Checks which object the follow camera keeps in front of it and how it gets there. Whether the
 * car panel and the joystick are shown picks the walker or the car, and the camera glides after
 * that object over frames of game time. The offset between camera and walker at the start is the
 * measure for the later places.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/kits/car_control_panel.h"
#include "engine/kits/drivable_car.h"
#include "engine/kits/follow_camera.h"
#include "engine/kits/joystick.h"
#include "engine/kits/on_foot_control.h"

namespace curb {
namespace {

// A street as a mission level lays it out: the camera behind and above the
// walker, a car up the road and its control panel hidden until the drive.
class FollowCameraTest : public ::testing::Test {
 protected:
  FollowCameraTest() {
    walker.set_position({0, 0.8f, 0});
    walker.add<OnFootControl>().joystick = &joystick.add<Joystick>();
    car.set_position({4, 0.9f, 14});
    car.add<DrivableCar>();
    camera.set_position({0, 6, -10});
    camera.set_rotation(glm::quat(glm::radians(glm::vec3(20, 0, 0))));
    camera.add<FollowCamera>();
    panel.add<CarControlPanel>();
    panel.set_active(false);
    rt.run_frames(1);
  }
  // The offset is the camera's start (0, 6, -10) less the walker's (0, 0.8, 0). The car is held to
  // the same one: at (4, 0.9, 14) it wants the camera at (4, 6.1, 4).
  void expect_behind(const SceneObject& target, const char* what) {
    const glm::vec3 want = target.position() + glm::vec3(0, 5.2f, -10);
    EXPECT_NEAR(glm::distance(camera.position(), want), 0, 0.01f) << what;
  }

  Runtime rt;
  SceneObject& walker = rt.create_object("Walker");
  SceneObject& joystick = rt.create_object("Joystick");
  SceneObject& car = rt.create_object("Car");
  SceneObject& camera = rt.create_object("Main Camera");
  SceneObject& panel = rt.create_object("Vehicle Control");
};

TEST_F(FollowCameraTest, KeepsItsStartingPlaceBehindWhatThePlayerMovesAndNeverTurns) {
  const glm::quat looking = camera.rotation();
  struct Step {
    const char* what;
    bool panel_shown;
    bool joystick_shown;
    glm::vec3 walker_at;
    SceneObject* followed;
  };
  // Of the four ways to show or hide the two controls, only the panel without the joystick picks
  // the car. Each step starts where the last one left the camera, and two seconds let it settle.
  const Step steps[] = {
      {"the walker walked up the street", false, true, {0, 0.8f, 12}, &walker},
      {"the car panel instead of the joystick: the car", true, false, {0, 0.8f, 12}, &car},
      {"the panel is hidden: back to the walker", false, true, {1, 0.8f, 30}, &walker},
      {"the joystick back, the panel left up: the walker", true, true, {2, 0.8f, 34}, &walker},
      {"the joystick hidden with no panel (a conversation): the walker",
       false,
       false,
       {2, 0.8f, 36},
       &walker},
  };
  for (const Step& step : steps) {
    panel.set_active(step.panel_shown);
    joystick.set_active(step.joystick_shown);
    walker.set_position(step.walker_at);
    rt.run_frames(120);
    expect_behind(*step.followed, step.what);
    EXPECT_EQ(camera.rotation(), looking) << step.what;
  }
}

TEST_F(FollowCameraTest, GlidesInGameTimeAndStandsStillWhilePaused) {
  walker.set_position({0, 0.8f, 10});
  rt.run_frames(6);  // a tenth of a second: on its way, not there yet
  // The camera started at z -10, so this is the way covered out of the 10 units the walker moved.
  // The wide bounds rule out both a jump and a standstill without fixing the speed.
  const float gone = camera.position().z + 10;
  EXPECT_GT(gone, 2);
  EXPECT_LT(gone, 8);
  rt.time().set_time_scale(0);
  rt.run_frames(60);
  EXPECT_FLOAT_EQ(camera.position().z + 10, gone);
}

}  // namespace
}  // namespace curb
