#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "game/vehicle/Rotate.h"
#include "tests/support/game_runtime.h"

namespace game {
namespace {

TEST(Rotate, SpinsAHundredDegreesASecondWithoutWrappingAndKeepsXAndZ) {
  curb::Runtime rt;  // the manual clock: 1/60 s a frame
  curb::SceneObject& sign = rt.create_object("sign");
  sign.set_euler_angles({10, 30, 5});
  auto& spin = sign.add<Rotate>();
  rt.run_frames(240);  // 4 seconds
  EXPECT_NEAR(spin.angle.y, 430, 1e-2f);
  EXPECT_NEAR(spin.angle.x, 10, 1e-4f);
  EXPECT_NEAR(spin.angle.z, 5, 1e-4f);
  EXPECT_NEAR(curb::delta_angle(sign.euler_angles().y, spin.angle.y), 0, 1e-2f);
}

// From scene data: a mark in view spins from the rotation the file gives it;
// one under a hidden route stands still until the route is shown.
struct RotateInAScene : ::testing::Test, curb::testing::GameRuntime {
  void SetUp() override {
    ASSERT_TRUE(load_scenes_from(curb::testing::fixture("vehicle")).load("Signs"));
    rt.run_frame();  // switches in at the end of the frame
  }
  Rotate& mark(const char* path) { return rt.find_path(path)->require<Rotate>(); }
};

TEST_F(RotateInAScene, OnlyAShownMarkTurnsAndItStartsFromItsOwnRotation) {
  run_seconds(1);
  EXPECT_NEAR(mark("/Shown Mark").angle.x, 45, 1e-3f);
  // Started on the first frame after the switch, it turned on each of the 60.
  EXPECT_NEAR(mark("/Shown Mark").angle.y, 100, 1e-2f);
  EXPECT_FLOAT_EQ(mark("/Later Route/Waiting Mark").angle.y, 0);

  rt.find_path("/Later Route")->set_active(true);
  run_seconds(0.5);
  EXPECT_NEAR(mark("/Later Route/Waiting Mark").angle.y, 50, 1e-2f);
}

TEST_F(RotateInAScene, PausedTheMarksStandStill) {
  run_seconds(1);
  const float before = mark("/Shown Mark").angle.y;
  rt.time().set_time_scale(0);
  run_seconds(2);
  EXPECT_FLOAT_EQ(mark("/Shown Mark").angle.y, before);
}

}  // namespace
}  // namespace game
