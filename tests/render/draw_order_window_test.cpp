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

// Neither the sky, the ground nor the crate.
bool green(glm::u8vec4 c) {
  return c.g > c.r + 60 && c.g > c.b + 60;
}

// A red crate in the middle of a green house eight metres across. A closed
// mesh is drawn without its inside faces only where the eye cannot reach
// them: from outside, the house's near wall hides the crate, mirrored or not;
// from inside, its walls are there all round.
TEST_F(WindowTest, AClosedMeshShowsItsOutsideFromOutsideAndItsWallsFromInside) {
  SceneObject& house = rt.create_object("House");
  house.set_position({0, 2, 0});
  Mesh& walls = house.add<Mesh>();
  walls.set_data(box_mesh({8, 4, 8}));
  walls.color = {0.2f, 0.8f, 0.2f, 1};
  SceneObject& crate = rt.create_object("Crate");
  crate.set_position({0, 2, 1});
  Mesh& box = crate.add<Mesh>();
  box.set_data(box_mesh({1, 1, 1}));
  box.color = {0.9f, 0.1f, 0.1f, 1};
  Camera& cam = rt.create_object("Eye").add<Camera>();
  struct Row {
    const char* what;
    glm::vec3 eye;
    glm::vec3 target;
    glm::vec3 scale;
  };
  const Row rows[] = {
      {"from outside", {0, 2, -12}, {0, 2, 0}, {1, 1, 1}},
      {"from outside, the house mirrored", {0, 2, -12}, {0, 2, 0}, {-1, 1, 1}},
      {"from inside, facing the near wall", {0, 2, -1}, {0, 2, -10}, {1, 1, 1}},
      {"from inside, facing a side wall", {0, 2, -1}, {10, 2, -1}, {1, 1, 1}},
      {"from inside, looking up", {0, 2, -1}, {0, 10, -1}, {1, 1, 1}},
  };
  for (const Row& row : rows) {
    house.set_local_scale(row.scale);
    cam.object().set_position(row.eye);
    cam.object().look_at(row.target, {0, 1, 0.01f});
    const glm::u8vec4 centre = frame().at(kWidth / 2, kHeight / 2);
    EXPECT_TRUE(green(centre)) << row.what << ": " << ::testing::PrintToString(centre);
  }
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
