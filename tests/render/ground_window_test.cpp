#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/physics/mesh.h"
#include "engine/physics/mesh_builders.h"
#include "engine/ui/camera.h"
#include "render_fixture.h"

namespace curb {
namespace {

using testing::kHeight;
using testing::kWidth;
using testing::WindowTest;

bool green(glm::u8vec4 c) {
  return c.g > c.r + 60 && c.g > c.b + 60;
}

// The ground's grey and its lines, not the haze's blue the frame is cleared to.
bool grey(glm::u8vec4 c) {
  return std::abs(c.r - c.b) < 12 && std::abs(c.g - c.b) < 12 && c.g < 150;
}

// Looking straight down from ten metres on a green slab lying on the ground:
// a slab under the whole ground leaves none of it to be drawn, and one that
// ends beside the eye leaves the ground drawn past its edge.
TEST_F(WindowTest, TheGroundIsDrawnWhereverASlabOverItEnds) {
  Camera& cam = rt.create_object("Above").add<Camera>();
  cam.object().set_position({0, 10, 0});
  cam.object().look_at({0, 0, 0}, {0, 0, 1});
  SceneObject& slab = rt.create_object("Slab");
  Mesh& mesh = slab.add<Mesh>();
  mesh.set_data(box_mesh({300, 0.02f, 300}));
  mesh.color = {0.2f, 0.8f, 0.2f, 1};
  struct Row {
    const char* what;
    float x;  // where the slab's middle is
    bool ground_seen;
  };
  const Row rows[] = {
      {"a slab under the whole ground", 0, false},
      {"a slab ending four metres beside the eye", -146, true},
  };
  for (const Row& row : rows) {
    slab.set_position({row.x, 0.01f, 0});
    const Pixels shot = frame();
    int slab_pixels = 0, ground_pixels = 0;
    for (int y = 0; y < kHeight; y += 4) {
      for (int x = 0; x < kWidth; x += 4) {
        slab_pixels += green(shot.at(x, y));
        ground_pixels += grey(shot.at(x, y));
      }
    }
    EXPECT_GT(slab_pixels, 0) << row.what;
    EXPECT_EQ(ground_pixels > 0, row.ground_seen) << row.what << ": " << ground_pixels;
    EXPECT_EQ(slab_pixels + ground_pixels, (kWidth / 4) * (kHeight / 4))
        << row.what << ": nothing else seen";
  }
}

}  // namespace
}  // namespace curb
