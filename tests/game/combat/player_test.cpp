/*
 * Runs the Player mover for one second in a fresh runtime per row, and checks that the vertical
 * axis moves it along its facing, the horizontal axis turns it about y, and a time scale of zero
 * stops both.
 */
#include "game/combat/Player.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"

namespace game {
namespace {

TEST(PlayerMove, TouchAxesMoveAlongTheFacingAndTurnAboutUp) {
  struct Row {
    const char* what;
    float vertical, horizontal, time_scale;
    glm::vec3 position;
    float yaw;
  };
  const Row rows[] = {
      {"centred stick stays", 0, 0, 1, {0, 0, 0}, 90},
      {"full forward for a second", 1, 0, 1, {20, 0, 0}, 90},  // facing +x
      {"full back", -1, 0, 1, {-20, 0, 0}, 90},
      {"full sideways turns 30 degrees", 0, 1, 1, {0, 0, 0}, 120},
      {"paused does not move", 1, 1, 0, {0, 0, 0}, 90},
  };
  for (const Row& row : rows) {
    curb::Runtime rt;
    curb::SceneObject& o = rt.create_object("mover");
    o.set_euler_angles({0, 90, 0});
    o.add<Player>();
    rt.input().axes["Vertical"] = row.vertical;
    rt.input().axes["Horizontal"] = row.horizontal;
    rt.time().set_time_scale(row.time_scale);
    rt.run_frames(60);  // one second: the first frame starts it and moves it too
    // The tolerance is about one frame of travel: 20 units a second over 60 frames is 0.33 a
    // frame, so being one frame off passes and two frames off fails.
    EXPECT_NEAR(o.position().x, row.position.x, 0.35f) << row.what;
    EXPECT_NEAR(o.position().z, row.position.z, 0.35f) << row.what;
    EXPECT_NEAR(o.euler_angles().y, row.yaw, 0.01f) << row.what;
  }
}

}  // namespace
}  // namespace game
