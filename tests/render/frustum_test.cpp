/*
 * Checks that a frustum sees a sphere when part of it reaches into the view, and that a model
 * matrix gives a sphere the right place and size.
 */
#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/render/frustum.h"
#include "engine/ui/camera.h"

#include <glm/gtc/matrix_transform.hpp>

namespace curb {
namespace {

TEST(Frustum, SeesWhatLiesInTheViewAndNotWhatLiesBehindOrBeside) {
  // At the origin looking along +z, 60 degrees up and down, 16:9, 0.3 to 100.
  const glm::vec3 eye{0, 0, 0};
  const glm::mat4 view_projection =
      eye_perspective(60, 0.3f, 100, 16.0f / 9.0f) * eye_view(eye, look_rotation({0, 0, 1}));
  const Frustum seen(view_projection);
  struct Row {
    const char* what;
    glm::vec3 centre;
    float radius;
    bool seen;
  };
  // At depth 10 the view reaches about 10.3 to each side. The sphere at x = 20 lies some 6.8 from
  // the slanted side plane, so its radius of 12 crosses it.
  const Row rows[] = {
      {"straight ahead", {0, 0, 10}, 1, true},
      {"behind", {0, 0, -10}, 1, false},
      {"far off to the side", {50, 0, 10}, 1, false},
      {"beside the view but big enough to reach into it", {20, 0, 10}, 12, true},
      {"past the far plane", {0, 0, 120}, 5, false},
      {"around the eye", {0, 0, 0}, 2, true},
  };
  for (const Row& row : rows) EXPECT_EQ(seen.sees(row.centre, row.radius), row.seen) << row.what;
}

TEST(Frustum, ASphereGrowsWithItsObjectsLargestScale) {
  glm::mat4 model = glm::translate(glm::mat4(1), glm::vec3(5, 0, 0));
  model = glm::scale(model, glm::vec3(1, 3, 2));
  // The centre is scaled, then moved: 1 × 1 + 5 = 6. The radius takes the largest scale: 2 × 3 =
  // 6.
  const Sphere s = world_sphere(Sphere{{1, 0, 0}, 2}, model);
  EXPECT_EQ(s.centre, glm::vec3(6, 0, 0));
  EXPECT_FLOAT_EQ(s.radius, 6);
}

}  // namespace
}  // namespace curb
