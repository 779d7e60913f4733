/*
 * Checks the way from raw input axes to a walking hero: a joystick turns drags into a stick place
 * and two axes, and an on-foot control reads it to move, turn and animate its object. Tests write
 * the input state directly, then either read the joystick at once or run frames, 60 to a second. A
 * full stick moves the hero 4 units a second, which gives the expected places. The last test reads
 * named axes with no runtime at all.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/runtime.h"
#include "engine/kits/joystick.h"
#include "engine/kits/on_foot_control.h"
#include "engine/kits/touch_axes.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigid_body.h"

namespace curb {
namespace {

class JoystickTest : public ::testing::Test {
 protected:
  void drag(float h, float v) {
    rt.input().axes[kStickHorizontalInput] = h;
    rt.input().axes[kStickVerticalInput] = v;
  }
  glm::vec2 axes() { return {stick.horizontal(), stick.vertical()}; }

  Runtime rt;
  SceneObject& pad = rt.create_object("JoyStick");
  Joystick& stick = pad.add<Joystick>();
};

void expect_near(glm::vec2 got, glm::vec2 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
}

TEST_F(JoystickTest, ADragMovesTheStickAndItsAxesWithinItsTravel) {
  struct Row {
    const char* what;
    glm::vec2 drag, axes, stick;
  };
  // The travel is 60 units, so half a drag puts the stick at 30. The corner (1, 1) has length
  // 1.414 and is scaled back to length 1: 0.70711 on each axis, and 0.70711 * 60 = 42.4264 units.
  const Row rows[] = {
      {"half right", {0.5f, 0}, {0.5f, 0}, {30, 0}},
      {"full back", {0, -1}, {0, -1}, {0, -60}},
      {"a corner is held to the rim", {1, 1}, {0.70711f, 0.70711f}, {42.4264f, 42.4264f}},
      {"let go", {0, 0}, {0, 0}, {0, 0}},
  };
  for (const Row& row : rows) {
    drag(row.drag.x, row.drag.y);
    expect_near(axes(), row.axes, row.what);
    expect_near(stick.stick, row.stick, row.what);
  }
}

TEST_F(JoystickTest, ZeroedAxesStayZeroUntilTheNextDrag) {
  drag(0.8f, 0.6f);
  expect_near(axes(), {0.8f, 0.6f}, "dragged");
  drag(0.4f, 0.3f);  // not read before the zeroing: it must not come back after it
  // Zeroing takes in the waiting drag as well: the stick goes to 0.4 * 60 = 24 and 0.3 * 60 = 18,
  // while both axes read zero.
  stick.zero_axes();
  expect_near(axes(), {0, 0}, "zeroed");
  expect_near(stick.stick, {24, 18}, "the stick stays where the finger is");
  rt.run_frames(3);
  expect_near(axes(), {0, 0}, "a held finger sends nothing new");
  // The vertical value is still 0.3, so a change in one axis is enough to count as a new drag and
  // bring both back.
  drag(0.1f, 0.3f);
  expect_near(axes(), {0.1f, 0.3f}, "dragged again");
}

TEST_F(JoystickTest, RecentrePutsTheStickBackWhereItStarted) {
  // Its start position is taken when it is created, as a scene file sets it.
  SceneObject& later = rt.create_dormant("pad2");
  Joystick& placed = later.add<Joystick>();
  placed.stick = {5, -5};
  rt.wake(later);
  drag(1, 0);
  EXPECT_FLOAT_EQ(placed.horizontal(), 1);
  expect_near(placed.stick, {65, -5}, "dragged from its start");
  placed.recentre();
  expect_near(placed.stick, {5, -5}, "back at its start");
  EXPECT_FLOAT_EQ(placed.horizontal(), 0);
  EXPECT_FLOAT_EQ(placed.vertical(), 0);

  // Both pads share one input, which still holds the full drag. The first pad has not read it yet,
  // so recentring must discard it too, or its axes would come back as 1.
  stick.recentre();
  expect_near(stick.stick, {0, 0}, "the first pad");
  expect_near(axes(), {0, 0}, "the first pad");
}

TEST_F(JoystickTest, AHiddenJoystickLetsGoAndIgnoresDrags) {
  drag(1, 0);
  EXPECT_FLOAT_EQ(stick.horizontal(), 1);
  pad.set_active(false);
  expect_near(stick.stick, {0, 0}, "let go when hidden");
  drag(0, 1);
  expect_near(axes(), {0, 0}, "hidden");
  pad.set_active(true);
  expect_near(axes(), {0, 0}, "a drag from before it showed does not count");
  drag(0, 0.5f);
  expect_near(axes(), {0, 0.5f}, "a new drag does");
}

// A hero at the origin with a joystick wired to him. Tests that walk at once rely on check being
// on by default.
class OnFootTest : public ::testing::Test {
 protected:
  void drag(float h, float v) {
    rt.input().axes[kStickHorizontalInput] = h;
    rt.input().axes[kStickVerticalInput] = v;
  }

  OnFootTest() { control.joystick = &stick; }

  Runtime rt;
  Joystick& stick = rt.create_object("JoyStick").add<Joystick>();
  SceneObject& hero = rt.create_object("hero");
  OnFootControl& control = hero.add<OnFootControl>();
};

TEST(OnFootControl, MovesFromTheJoystickOnlyWhileCheckIsSet) {
  struct Row {
    const char* what;
    bool check;
    glm::vec2 drag;
    float time_scale;
    glm::vec3 moved;  // in one second at 4 units per second
  };
  const Row rows[] = {
      {"check off, stick dragged", false, {0, 1}, 1, {0, 0, 0}},
      {"check on, stick forward", true, {0, 1}, 1, {0, 0, 4}},
      {"check on, stick half right", true, {0.5f, 0}, 1, {2, 0, 0}},
      {"check on, stick centred", true, {0, 0}, 1, {0, 0, 0}},
      {"check on, paused", true, {0, 1}, 0, {0, 0, 0}},
  };
  // A fresh runtime for each row keeps the place walked to and the time scale from reaching the
  // next one.
  for (const Row& row : rows) {
    Runtime rt;
    Joystick& stick = rt.create_object("JoyStick").add<Joystick>();
    SceneObject& hero = rt.create_object("hero");
    OnFootControl& control = hero.add<OnFootControl>();
    control.joystick = &stick;
    control.check = row.check;
    rt.time().set_time_scale(row.time_scale);
    rt.input().axes[kStickHorizontalInput] = row.drag.x;
    rt.input().axes[kStickVerticalInput] = row.drag.y;
    rt.run_frames(60);
    EXPECT_NEAR(glm::distance(hero.position(), row.moved), 0, 1e-3f) << row.what;
  }
}

TEST_F(OnFootTest, FreezingAndReleasingMidWalk) {
  drag(1, 0);
  rt.run_frames(30);
  const glm::vec3 frozen_at = hero.position();
  EXPECT_NEAR(frozen_at.x, 2, 1e-3f);
  EXPECT_NEAR(glm::dot(hero.forward(), {1, 0, 0}), 1, 1e-4f) << "faces where he walks";
  control.check = false;
  // The opposite drag arrives while he is frozen and must neither move him nor be lost: once
  // released, the held stick walks him the 2 units back to x 0.
  drag(-1, 0);
  rt.run_frames(30);
  EXPECT_EQ(hero.position(), frozen_at);
  control.check = true;
  rt.run_frames(30);
  EXPECT_NEAR(hero.position().x, 0, 1e-3f);
}

TEST_F(OnFootTest, TheStickPushesRelativeToTheCamera) {
  SceneObject& camera = rt.create_object("camera");
  camera.set_euler_angles({30, 90, 0});  // looking down and along +x
  // The yaw of 90 degrees turns stick forward into +x. The pitch of 30 must drop out, or he would
  // sink, or cover only 4 * cos 30 = 3.46 units.
  control.camera = &camera;
  drag(0, 1);
  rt.run_frames(60);
  EXPECT_NEAR(hero.position().x, 4, 1e-3f);
  EXPECT_NEAR(hero.position().y, 0, 1e-4f);
  EXPECT_NEAR(hero.position().z, 0, 1e-3f);
}

TEST_F(OnFootTest, HeStopsShortOfWhatIsSolidAndSlidesAlongItButWalksThroughTriggers) {
  // A wall whose face is at z 5, a man standing at x -3 up the street, and a
  // trigger volume (a meeting point) across the street at z 2.
  SceneObject& wall = rt.create_object("wall");
  wall.set_position({0, 1, 6});
  wall.add<BoxCollider>().size = glm::vec3(20, 4, 2);
  SceneObject& man = rt.create_object("man");
  man.set_position({-3, 0, 3});
  man.add<RigidBody>().is_kinematic = true;
  man.add<CapsuleCollider>().radius = 0.35f;
  SceneObject& zone = rt.create_object("zone");
  zone.set_position({0, 1, 2});
  BoxCollider& volume = zone.add<BoxCollider>();
  volume.size = glm::vec3(20, 4, 1);
  volume.is_trigger = true;
  // His own solid body goes with him and never holds him.
  SceneObject& body = rt.create_object("body", &hero);
  body.add<RigidBody>().is_kinematic = true;
  body.add<CapsuleCollider>().radius = 0.3f;
  rt.run_frames(1);

  struct Row {
    const char* what;
    glm::vec3 from;
    glm::vec2 stick;
    glm::vec3 to;
  };
  // Unhindered, the first row would end at z 5; he stops 0.32 short of the face. At the man the
  // gap is that 0.32 plus the man's radius of 0.35, so 0.67. Aslant, 0.8 * 4 = 3.2 would reach z
  // 5.2 and is cut to 4.68, while the sideways 0.6 * 4 = 2.4 is kept. The last row starts in
  // contact and must still go the full 4 units back, to 0.68.
  const Row rows[] = {
      {"straight at the wall, through the trigger: short of its face",
       {0, 0, 1},
       {0, 1},
       {0, 0, 4.68f}},
      {"at the wall aslant: along it", {0, 0, 2}, {0.6f, 0.8f}, {2.4f, 0, 4.68f}},
      {"at the man: short of him, his radius and his own", {-3, 0, 0}, {0, 1}, {-3, 0, 3 - 0.67f}},
      {"away from the wall, though touching it", {0, 0, 4.68f}, {0, -1}, {0, 0, 0.68f}},
  };
  for (const Row& row : rows) {
    hero.set_position(row.from);
    rt.run_frames(1);
    drag(row.stick.x, row.stick.y);
    rt.run_frames(60);  // a second at full stick: four units
    // Let go before the next row places him: one more step at full stick is 4 / 60, about 0.067,
    // which is over the 0.03 allowed on z.
    drag(0, 0);
    rt.run_frames(1);
    EXPECT_NEAR(hero.position().z, row.to.z, 0.03f) << row.what;
    // Pressed to the wall he keeps his skin's width off it, a little of each step.
    EXPECT_NEAR(hero.position().x, row.to.x, 0.15f) << row.what;
  }
}

// With check off, frames must not touch the empty reference. With it on, the failure becomes one
// error line naming the component, the object's path and the cause.
TEST_F(OnFootTest, AMissingJoystickStopsTheStepOnlyWhenItIsNeeded) {
  control.joystick = nullptr;
  control.check = false;
  rt.run_frames(2);
  EXPECT_TRUE(rt.error_log().lines().empty());
  control.check = true;
  rt.run_frame();
  ASSERT_EQ(rt.error_log().lines().size(), 1u);
  EXPECT_EQ(rt.error_log().lines()[0], "[OnFootControl on /hero] frame: empty reference");
}

TEST_F(OnFootTest, WalkingSwingsHisLegWhileHeMovesAndStillItRests) {
  SceneObject& leg = rt.create_object("Leg", &hero);
  Animator& animator = hero.add<Animator>();
  // A single key gives the leg the same pose all through the clip, so the checks do not depend on
  // the frame they fall on. The threshold below is in radians, about 6 degrees.
  animator.clips = {AnimClip{"Walk", 0.5f, {}, {LimbTrack{"Leg", {{0, {30, 0, 0}}}}}, true}};
  const auto swung = [&] { return glm::angle(leg.local_rotation()) > 0.1f; };
  drag(0, 1);
  rt.run_frames(3);
  EXPECT_TRUE(swung()) << "walking";
  control.check = false;
  rt.run_frame();
  EXPECT_FALSE(swung()) << "frozen";
  control.check = true;
  rt.run_frame();
  EXPECT_TRUE(swung()) << "walking again";
  drag(0, 0);
  rt.run_frame();
  EXPECT_FALSE(swung()) << "stick let go";
}

// Values are held between -1 and 1, so 7 reads as 1 and -3 as -1. Names match by exact case, and
// an axis that was not set reads 0 instead of failing.
TEST(TouchAxes, ReadByNameWithinTheirRange) {
  InputState input;
  input.axes["Vertical"] = 0.5f;
  input.axes["Horizontal"] = -1;
  input.axes["Throttle"] = 7;
  input.axes["Steering"] = -3;
  struct Row {
    const char* name;
    float value;
  };
  const Row rows[] = {
      {kTouchVertical, 0.5f}, {kTouchHorizontal, -1}, {"Throttle", 1},
      {"Steering", -1},       {"vertical", 0},        {"Jump", 0},
  };
  for (const Row& row : rows) EXPECT_FLOAT_EQ(touch_axis(input, row.name), row.value) << row.name;
}

}  // namespace
}  // namespace curb
