#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/render/sky_pass.h"
#include "engine/ui/camera.h"

namespace curb {
namespace {

// Every pixel the sky leaves out looks at the ground within its reach: over
// the screen of a view, a far point below the cut lies on a line from the
// eye that meets y = 0 no farther across than the ground goes.
TEST(SkyCut, WhatTheSkyLeavesOutTheGroundCovers) {
  constexpr float kReach = 79;
  struct Row {
    const char* what;
    glm::vec3 eye;
    glm::vec3 look;
    float fov;
    bool cuts;  // the cut is sure, not exact: from high up it leaves the sky whole
  };
  const Row rows[] = {
      {"a walker's eye looking level", {0, 1.6f, 0}, {0, 0, 1}, 60, true},
      {"a car's chase camera looking down a little", {3, 4, -7}, {0, -0.3f, 1}, 60, true},
      {"from high above, looking down", {0, 60, 0}, {0.2f, -1, 0.1f}, 60, false},
      {"a wide lens looking up a little", {0, 2, 0}, {1, 0.2f, 1}, 100, true},
  };
  for (const Row& row : rows) {
    const glm::mat4 view_projection = eye_perspective(row.fov, 0.3f, 1000, 16.0f / 9.0f) *
                                      eye_view(row.eye, look_rotation(row.look));
    const float lowest = lowest_sky(view_projection, row.eye, kReach);
    const glm::mat4 to_world = glm::inverse(view_projection);
    int cut = 0;
    for (int y = 0; y <= 36; ++y) {
      for (int x = 0; x <= 64; ++x) {
        const glm::vec4 h = to_world * glm::vec4(x / 32.0f - 1, y / 18.0f - 1, 1, 1);
        const glm::vec3 far = glm::vec3(h) / h.w;
        if (far.y >= lowest) continue;
        ++cut;
        const glm::vec3 look = far - row.eye;
        ASSERT_LT(look.y, 0) << row.what << ": the sky is left out looking up";
        const glm::vec3 ground = row.eye + look * (row.eye.y / -look.y);
        EXPECT_LE(std::hypot(ground.x - row.eye.x, ground.z - row.eye.z), kReach) << row.what;
      }
    }
    EXPECT_EQ(cut > 0, row.cuts) << row.what << ": " << cut << " of 65 x 37 points cut";
  }
}

TEST(SkyCut, WithTheEyeAtOrUnderTheGroundNothingIsLeftOut) {
  for (const float height : {0.0f, -2.0f}) {
    const glm::vec3 eye{0, height, 0};
    const glm::mat4 view_projection =
        eye_perspective(60, 0.3f, 1000, 16.0f / 9.0f) * eye_view(eye, look_rotation({0, -0.5f, 1}));
    EXPECT_EQ(lowest_sky(view_projection, eye, 79), std::numeric_limits<float>::lowest()) << height;
  }
}

}  // namespace
}  // namespace curb
