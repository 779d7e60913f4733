#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/physics/mesh.h"
#include "engine/prefs/prefs_store.h"
#include "engine/scene/scene_loader.h"
#include "tests/support/segment_box.h"
#include "tests/support/shipped_runtime.h"
#include "tests/support/temp_dir.h"

namespace game {
namespace {

struct Box {
  glm::vec3 low{1e9f};
  glm::vec3 high{-1e9f};
};

Box world_box(const curb::Mesh& mesh) {
  Box box;
  for (const glm::vec3 local : mesh.vertices()) {
    const glm::vec3 v = mesh.object().transform_point(local);
    box.low = glm::min(box.low, v);
    box.high = glm::max(box.high, v);
  }
  return box;
}

// Whether the segment from `from` to `to` passes through the box.
bool crosses(glm::vec3 from, glm::vec3 to, const Box& box) {
  const auto inside = curb::testing::stretch_inside(from, to, box.low, box.high);
  return inside && inside->enter < inside->leave;
}

// The view a route starts with: the outside camera behind the chosen car sees
// the road ahead of it. Nothing of the car (body, cabin, pointer) rises above
// the sight line from the camera down to the middle of the road 15 units ahead.
TEST(ShippedRouteView, TheOutsideCameraSeesTheRoadAheadOverTheCar) {
  curb::testing::TempDir dir;
  auto rt = curb::testing::start_shipped(dir);
  rt->service<curb::PrefsStore>().set_int("Vehicle", 1);
  rt->service<curb::PrefsStore>().set_int("Level", 2);
  ASSERT_TRUE(rt->service<curb::SceneLoader>().load("Level2"));
  rt->run_frames(120);
  curb::SceneObject* camera = rt->find_by_name("Outside Camera");
  curb::SceneObject* car = rt->find_by_name("Car Vinnie");
  ASSERT_TRUE(camera && car);
  ASSERT_TRUE(camera->active_in_hierarchy()) << "the first view is the outside camera's";

  const glm::vec3 eye = camera->position();
  glm::vec3 road = car->transform_point({0, 0, 15});
  road.y = 0;
  for (curb::Mesh* mesh : car->get_all_in_children<curb::Mesh>()) {
    EXPECT_FALSE(crosses(eye, road, world_box(*mesh)))
        << mesh->object().path() << " blocks the road";
  }
}

}  // namespace
}  // namespace game
