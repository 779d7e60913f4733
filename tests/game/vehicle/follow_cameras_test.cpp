/*
 * Checks the components that follow or point at an object, plus a screen-stretching one and a
 * lighting refresh, by running frames on a manual clock and reading positions and headings back.
 * Targets, lists and stored numbers are put in place before the first frame, because the
 * components pick their targets when they start. The smoothing tests set the frame length
 * themselves, so the share of the way covered in one frame is known beforehand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/environment_lighting.h"
#include "game/vehicle/FollowTarget.h"
#include "game/vehicle/Multires.h"
#include "game/vehicle/SmoothFollowArrow.h"
#include "game/vehicle/SmoothFollowCSharp.h"
#include "game/vehicle/Test.h"
#include "tests/support/temp_prefs.h"

namespace game {
namespace {

// Leaves out y, since the followers keep their distance in the ground plane while the height is
// smoothed separately.
float horizontal_distance(glm::vec3 a, glm::vec3 b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

float heading(const curb::SceneObject& o) {
  return o.euler_angles().y;
}

struct Followers : ::testing::Test {
  curb::Runtime rt;
  curb::testing::TempPrefs prefs{rt};
  curb::SceneObject& car = rt.create_object("car");
  curb::SceneObject& other_car = rt.create_object("other car");
  curb::SceneObject& camera = rt.create_object("camera");

  // Sets the length of the frames still to come. Smoothing covers frame seconds times damping of
  // the remaining way, and at most all of it.
  void set_dt(double seconds) { rt.manual_clock()->set_frame_seconds(seconds); }
  // The stored number and the list have to be there before the frame runs, as the camera picks its
  // target on starting. That frame also moves the camera once, so tests needing an exact starting
  // pose set it again afterwards.
  SmoothFollowCSharp& outside_camera(int vehicle = 1) {
    prefs->set_int("Vehicle", vehicle);
    auto& follow = camera.add<SmoothFollowCSharp>();
    follow.vehicles = {&car, &other_car};
    rt.run_frame();
    return follow;
  }
};

TEST_F(Followers, TheHeadingTurnsTheShorterWayThroughZero) {
  car.set_euler_angles({0, 1, 0});
  camera.set_euler_angles({0, 359, 0});
  auto& follow = outside_camera();
  // Start-up ran a frame already; put the camera back at 359 and take half the way.
  camera.set_position(car.position() - glm::vec3(0, 0, 6));
  camera.set_euler_angles({0, 359, 0});
  // Makes the fraction exactly one half: of the 2 degrees from 359 up to 1, the camera turns 1 and
  // ends at 0. Blending the raw numbers 359 and 1 would end at 180.
  set_dt(0.5 / follow.rotationDamping);
  rt.run_frame();
  EXPECT_NEAR(curb::delta_angle(heading(camera), 0), 0, 0.01f);
}

TEST_F(Followers, LongFramesJumpStraightToTheWantedHeadingAndHeight) {
  struct Row {
    double dt;
    bool heading_jumps;
    bool height_jumps;
  };
  const Row rows[] = {
      {1.0 / 60, false, false},
      {1.0 / 3, true, false},  // rotationDamping 3: the fraction reaches 1
      {0.4, true, false},
      {0.5, true, true},  // heightDamping 2
  };
  // Each row gets its own runtime, so the camera starts from height 0 and heading 0 every time and
  // has the full way to go.
  for (const Row& row : rows) {
    curb::Runtime rig;
    curb::testing::TempPrefs store{rig};
    store->set_int("Vehicle", 1);
    curb::SceneObject& target = rig.create_object("car");
    curb::SceneObject& cam = rig.create_object("camera");
    target.set_position({0, 10, 0});
    target.set_euler_angles({0, 90, 0});
    cam.add<SmoothFollowCSharp>().vehicles = {&target};
    rig.manual_clock()->set_frame_seconds(row.dt);
    rig.run_frame();
    // At 1/60 s the heading covers 3/60 of its 90 degrees, which is 4.5; from 1/3 s on it covers
    // all of them.
    EXPECT_EQ(std::fabs(curb::delta_angle(heading(cam), 90)) < 0.01f, row.heading_jumps)
        << "dt " << row.dt << " heading " << heading(cam);
    // The wanted height is the car's 10 plus 1.5. At 0.4 s the fraction is 0.4 × 2 = 0.8, so the
    // camera reaches only 9.2; at 0.5 s it arrives.
    EXPECT_EQ(std::fabs(cam.position().y - 11.5f) < 1e-4f, row.height_jumps)
        << "dt " << row.dt << " height " << cam.position().y;
  }
}

TEST_F(Followers, TheCameraStaysExactlyItsDistanceBehindAndLooksAtTheTarget) {
  auto& follow = outside_camera();
  for (int frame = 0; frame < 90; ++frame) {
    // Half a unit along the ground each frame (0.3 and 0.4) and a slight climb, made before the
    // frame runs so that the camera has to answer it in the same frame.
    car.set_position(car.position() + glm::vec3(0.3f, 0.05f, 0.4f));
    car.set_euler_angles({0, frame * 4.0f, 0});
    if (frame == 45) follow.distance = 3.36f;  // the HUD's second view, from the next step on
    rt.run_frame();
    // Heading and height are smoothed but the distance is not: it holds in every frame, including
    // the one in which it changes.
    EXPECT_NEAR(horizontal_distance(camera.position(), car.position()), follow.distance, 1e-3f);
    const glm::vec3 to_car = glm::normalize(car.position() - camera.position());
    EXPECT_NEAR(glm::dot(camera.forward(), to_car), 1, 1e-4f);
  }
  // The car climbs 0.05 a frame, while the camera closes just 1/30 of the gap (1/60 s × damping
  // 2), so it is still below the wanted height at the end.
  EXPECT_LT(camera.position().y, car.position().y + follow.height);  // the height lags
}

TEST_F(Followers, AVehicleNumberOutsideTheListLeavesTheCameraWhereItIs) {
  // With two vehicles the valid numbers are 1 and 2; these are the nearest ones outside on either
  // side.
  for (int number : {0, 3}) {
    curb::Runtime rig;
    curb::testing::TempPrefs store{rig};
    store->set_int("Vehicle", number);
    curb::SceneObject& cam = rig.create_object("camera");
    cam.set_position({1, 2, 3});
    auto& follow = cam.add<SmoothFollowCSharp>();
    follow.vehicles = {&rig.create_object("car"), &rig.create_object("car 2")};
    rig.run_frames(3);
    EXPECT_FALSE(follow.target) << number;
    EXPECT_EQ(cam.position(), glm::vec3(1, 2, 3)) << number;
  }
}

TEST_F(Followers, TheStoredVehicleNumberPicksTheTargetCountedFromOne) {
  EXPECT_EQ(outside_camera(2).target, &other_car);
}

// The camera lands 3 units straight above the car, from y 1 to y 4. No frame runs after the call,
// since the next one would put the camera back behind the car.
TEST_F(Followers, ResetCar1LiftsTheCameraAboveTheTargetKeepingItsHeading) {
  car.set_position({4, 1, 7});
  auto& follow = outside_camera();
  const float before = heading(camera);
  follow.ResetCar1();
  EXPECT_EQ(camera.position(), glm::vec3(4, 4, 7));
  EXPECT_NEAR(heading(camera), before, 1e-4f);
}

// Moves its object in the frame hook, before any late-frame follower.
class Mover : public curb::Component {
 public:
  static constexpr const char* kTypeName = "Mover";
  void on_frame() override { object().translate({0, 0, 1}, curb::Space::World); }
};

// The car moves one unit a frame and ends at z 5. An arrow that followed the place from before the
// move would be a whole unit too far back, far more than the tolerance.
TEST_F(Followers, TheArrowFollowsItsFirstTargetWhereItEndedUpThisFrame) {
  car.add<Mover>();
  auto& arrow = camera.add<SmoothFollowArrow>();
  arrow.cameraTargets = {&car, &other_car};
  rt.run_frames(5);
  EXPECT_EQ(arrow.CameraTarget, &car);
  EXPECT_NEAR(horizontal_distance(camera.position(), car.position()), arrow.distance, 1e-4f);
  EXPECT_NEAR(camera.position().z, car.position().z - arrow.distance, 1e-4f);
}

TEST_F(Followers, SwitchTargetCountsFromOneAndIgnoresIdsOutsideTheList) {
  auto& arrow = camera.add<SmoothFollowArrow>();
  arrow.cameraTargets = {&car, &other_car};
  // Lets the arrow start, which selects the first target; the switch has to come after that.
  rt.run_frame();
  arrow.SwitchTarget(2);
  EXPECT_EQ(arrow.target, &other_car);
  // A refused id must leave both CameraTarget and target as they were, not clear them.
  for (int id : {0, 3, -1}) {
    arrow.SwitchTarget(id);
    EXPECT_EQ(arrow.CameraTarget, &other_car) << id;
    EXPECT_EQ(arrow.target, &other_car) << id;
  }
}

// The object is looked up by its tag once at the start, so the tag has to be set before the first
// frame. Its position is read again later: after the move the pointer faces the new place within
// one frame, without smoothing.
TEST_F(Followers, APointerFacesTheEndPointItFoundAtStart) {
  curb::SceneObject& end = rt.create_object("end");
  end.set_tag("EndPoint");
  end.set_position({10, 0, 0});
  curb::SceneObject& pointer = rt.create_object("pointer");
  auto& follow = pointer.add<FollowTarget>();
  rt.run_frame();
  EXPECT_EQ(follow.target, &end);
  EXPECT_NEAR(glm::dot(pointer.forward(), glm::vec3(1, 0, 0)), 1, 1e-5f);
  end.set_position({0, 0, -10});
  rt.run_frame();
  EXPECT_NEAR(glm::dot(pointer.forward(), glm::vec3(0, 0, -1)), 1, 1e-5f);
}

TEST_F(Followers, APointerWithNoEndPointStaysAsItIs) {
  curb::SceneObject& pointer = rt.create_object("pointer");
  pointer.set_euler_angles({0, 30, 0});
  pointer.add<FollowTarget>();
  rt.run_frames(2);
  EXPECT_NEAR(heading(pointer), 30, 1e-4f);
}

// The factor is the screen's aspect divided by that of 800 × 480. For 1024 × 768 that is 1.3333 /
// 1.6667 = 0.8, so scale x goes from 2 to 1.6 and position x from 5 to 4.
TEST(Multires, StretchesHorizontalScaleAndPlaceByTheScreensAspect) {
  struct Row {
    int width, height;
    float factor;
  };
  const Row rows[] = {{800, 480, 1.0f}, {1920, 1080, 1.0666667f}, {1024, 768, 0.8f}};
  for (const Row& row : rows) {
    curb::Runtime rt;
    curb::Device& device = curb::device(rt);
    // Starts from the other orientation, so that the landscape check at the end shows a change
    // made by the component.
    device.set_orientation(curb::Orientation::Portrait);
    device.set_screen_size(row.width, row.height);
    curb::SceneObject& sprite = rt.create_object("sprite");
    sprite.set_local_scale({2, 3, 4});
    sprite.set_local_position({5, 6, 7});
    sprite.add<Multires>();
    // Two frames show that the stretch is applied once: a second pass at 0.8 would leave 0.64.
    rt.run_frames(2);
    EXPECT_FLOAT_EQ(sprite.local_scale().x, 2 * row.factor) << row.width;
    EXPECT_FLOAT_EQ(sprite.local_position().x, 5 * row.factor) << row.width;
    EXPECT_EQ(glm::vec2(sprite.local_scale().y, sprite.local_scale().z), glm::vec2(3, 4));
    EXPECT_EQ(glm::vec2(sprite.local_position().y, sprite.local_position().z), glm::vec2(6, 7));
    EXPECT_EQ(device.orientation(), curb::Orientation::LandscapeLeft);
  }
}

TEST(EnvironmentLightingRefresh, IsAskedOnceAtStart) {
  curb::Runtime rt;
  rt.create_object("lights").add<game::Test>();
  // Adding the component asks for nothing yet; the refresh comes when it starts, and later frames
  // do not repeat it.
  EXPECT_EQ(curb::environment_lighting(rt).refreshes(), 0);
  rt.run_frames(3);
  EXPECT_EQ(curb::environment_lighting(rt).refreshes(), 1);
}

}  // namespace
}  // namespace game
