#include <gtest/gtest.h>

#include "engine/anim/anim_schemas.h"
#include "engine/anim/animator.h"
#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "tests/support/no_refs.h"

namespace curb {
namespace {

using nlohmann::json;
using testing::NoRefs;

class Kicker : public Component {
 public:
  static constexpr const char* kTypeName = "Kicker";
  int landed = 0;
  void Land() { ++landed; }
};

// A man with two legs and an arm; the right leg rests turned out a little, so
// a pose that forgot the rest rotation shows.
class LimbPoseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt.manual_clock()->set_frame_seconds(0.125);
    register_anim_schemas(schemas(rt));
    schemas(rt).add<Kicker>().op("Land", &Kicker::Land);
    right_leg.set_local_euler_angles(kRightLegRest);
    kicker = &man.add<Kicker>();
    anim = &man.add<Animator>();
  }

  void clips(const char* text) {
    schemas(rt).of(*anim).field("clips")->read(*anim, json::parse(text), NoRefs{});
  }

  // The limb's turn away from its rest rotation, in Euler degrees.
  static glm::vec3 turn(const SceneObject& limb, glm::vec3 rest = {0, 0, 0}) {
    return euler_from_quat(glm::inverse(quat_from_euler(rest)) * limb.local_rotation());
  }

  // Angles compared the short way round: 280 is -80.
  static void expect_near(glm::vec3 actual, glm::vec3 expected) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(delta_angle(actual[i], expected[i]), 0, 0.01f) << i;
  }

  static constexpr glm::vec3 kRightLegRest{0, 0, 8};

  Runtime rt;
  SceneObject& man = rt.create_object("man");
  SceneObject& hips = rt.create_object("Hips", &man);
  SceneObject& right_leg = rt.create_object("Right Leg", &hips);
  SceneObject& left_leg = rt.create_object("Left Leg", &hips);
  SceneObject& arm = rt.create_object("Arm", &man);
  Kicker* kicker = nullptr;
  Animator* anim = nullptr;
};

constexpr const char* kKickAndWalk = R"([
  {"parameter": "Kick1", "duration": 0.5, "events": [{"time": 0.25, "call": "Land"}], "limbs": [
    {"limb": "Hips/Right Leg", "keys": [[0, [0, 0, 0]], [0.25, [-80, 0, 0]], [0.5, [0, 0, 0]]]}]},
  {"parameter": "Walk", "duration": 0.5, "loop": true, "limbs": [
    {"limb": "Hips/Right Leg", "keys": [[0, [20, 0, 0]], [0.25, [-20, 0, 0]], [0.5, [20, 0, 0]]]},
    {"limb": "Hips/Left Leg", "keys": [[0, [-20, 0, 0]], [0.25, [20, 0, 0]], [0.5, [-20, 0, 0]]]},
    {"limb": "Arm", "keys": [[0.25, [30, 0, 0]]]}]}])";

TEST_F(LimbPoseTest, KickTurnsItsLimbOverTheClipAndLeavesItAtRestAfter) {
  clips(kKickAndWalk);
  anim->set_bool("Kick1", true);
  rt.run_frame();  // started: its first key
  expect_near(turn(right_leg, kRightLegRest), {0, 0, 0});
  rt.run_frame();  // half-way to the top of the kick, eased
  expect_near(turn(right_leg, kRightLegRest), {-40, 0, 0});
  rt.run_frame();  // the top, as the kick lands
  expect_near(turn(right_leg, kRightLegRest), {-80, 0, 0});
  EXPECT_EQ(kicker->landed, 1);
  expect_near(turn(left_leg), {0, 0, 0});  // not in the clip
  rt.run_frames(5);
  EXPECT_EQ(anim->current_clip(), "");
  expect_near(right_leg.local_euler_angles(), kRightLegRest);
  expect_near(turn(arm), {0, 0, 0});
  EXPECT_TRUE(rt.error_log().lines().empty());
}

TEST_F(LimbPoseTest, WalkLoopsWhileSetEveryFrameAndAKickPlaysOverItAtOnce) {
  clips(kKickAndWalk);
  const auto frame = [&](bool kick = false) {
    anim->set_bool("Walk", true);
    if (kick) anim->set_bool("Kick1", true);
    rt.run_frame();
  };
  frame();  // walk time 0
  expect_near(turn(left_leg), {-20, 0, 0});
  frame();
  frame();  // 0.25
  expect_near(turn(left_leg), {20, 0, 0});
  expect_near(turn(arm), {30, 0, 0});  // a single key holds all along
  frame();
  frame();
  frame();  // round again: 0.625 is 0.125
  expect_near(turn(left_leg), {0, 0, 0});
  EXPECT_EQ(anim->current_clip(), "");  // the walk never takes the kicks' slot

  frame(true);  // the kick starts at once
  EXPECT_EQ(anim->current_clip(), "Kick1");
  frame();
  frame();  // the kick's top: it has the right leg, the walk keeps the left
  expect_near(turn(right_leg, kRightLegRest), {-80, 0, 0});
  expect_near(turn(left_leg), {-20, 0, 0});  // walk time 1.0, round twice
  EXPECT_EQ(kicker->landed, 1);

  rt.run_frame();  // not set this frame: the walk stops, the kick goes on
  expect_near(turn(left_leg), {0, 0, 0});
  expect_near(turn(arm), {0, 0, 0});
  expect_near(turn(right_leg, kRightLegRest), {-40, 0, 0});
}

TEST_F(LimbPoseTest, MissingLimbIsOneErrorLineAndTheOthersStillMove) {
  clips(R"([{"parameter": "Walk", "duration": 0.5, "loop": true, "limbs": [
      {"limb": "Tail", "keys": [[0, [10, 0, 0]]]},
      {"limb": "Arm", "keys": [[0, [30, 0, 0]]]}]}])");
  for (int i = 0; i < 5; ++i) {
    anim->set_bool("Walk", true);
    rt.run_frame();
  }
  EXPECT_EQ(rt.error_log().lines(),
            std::vector<std::string>{"[Animator on /man] late frame: no limb Tail under /man"});
  expect_near(turn(arm), {30, 0, 0});
}

TEST_F(LimbPoseTest, ShownAgainMidKickTheLimbIsBackAtItsOwnRest) {
  clips(kKickAndWalk);
  anim->set_bool("Kick1", true);
  rt.run_frames(3);
  man.set_active(false);
  man.set_active(true);
  rt.run_frame();
  EXPECT_EQ(anim->current_clip(), "");
  expect_near(right_leg.local_euler_angles(), kRightLegRest);
  // The rest is the one first seen, not the pose it was hidden in.
  anim->set_bool("Kick1", true);
  rt.run_frames(3);
  expect_near(turn(right_leg, kRightLegRest), {-80, 0, 0});
}

}  // namespace
}  // namespace curb
