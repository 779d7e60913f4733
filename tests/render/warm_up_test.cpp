#include "engine/render/warm_up.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/physics/mesh.h"
#include "engine/render/draw_list.h"
#include "engine/render/frustum.h"
#include "engine/render/scene_light.h"
#include "engine/render/scene_view.h"
#include "engine/render/shadow_pass.h"
#include "render_fixture.h"

namespace curb {
namespace {

using testing::kHeight;
using testing::kWidth;
using testing::WindowTest;

// The window's warm-up draws with every state of the 3D pass: its box must be
// in the view of a scene without a camera, and so must its shadow.
TEST(WarmUp, ItsSceneHasALitMeshAndAShadowInView) {
  const std::unique_ptr<Runtime> scene = warm_up_scene();
  const std::vector<DrawItem> items = collect_draw_items(*scene);
  ASSERT_EQ(items.size(), 1u);
  const SceneView v = scene_view(*scene, float(kWidth) / kHeight);
  const Frustum view(v.projection * v.view);
  const Bounds& b = items[0].mesh->bounds();
  const Sphere own{b.center(), glm::length(b.size()) / 2};
  const Sphere around = world_sphere(own, items[0].model);
  EXPECT_TRUE(view.sees(around.centre, around.radius));
  const std::vector<ShadowPatch> shadows = shadow_patches(items, kDaylight);
  ASSERT_EQ(shadows.size(), 1u);
  const glm::vec3 middle = (shadows[0].corners[0] + shadows[0].corners[2]) * 0.5f;
  EXPECT_TRUE(view.sees(middle, 0));
}

// What the window drew before its first frame leaves no trace in it.
TEST_F(WindowTest, TheFirstFrameShowsNothingOfTheWarmUp) {
  const Pixels first = frame();
  const Pixels second = frame();
  EXPECT_EQ(first.rgba, second.rgba);
  const glm::ivec3 middle(first.at(kWidth / 2, kHeight / 2));
  EXPECT_LT(middle.r, middle.b + 30) << "no warm box in the middle";
}

}  // namespace
}  // namespace curb
