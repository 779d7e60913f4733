/*
 * Checks on the CPU alone, with no window, which things get a shadow patch and where it lies. Each
 * scene is built from boxes in a Runtime, flattened by collect_draw_items() and passed to
 * shadow_patches() with a fixed sun. extent() then reduces a patch's corners to a range in x and z
 * and a height, which the tests compare with the footprint worked out from the box sizes.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/physics/mesh.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/draw_list.h"
#include "engine/render/scene_light.h"
#include "engine/render/shadow_pass.h"

namespace curb {
namespace {

// A sun straight above pushing nothing aside, and one from the +x side.
const SceneLight kNoon{{0, 1, 0}, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 30, 80};
// This sun stands 45° up, so a point h metres above the ground throws its shadow h metres towards
// -x.
const SceneLight kFromEast{
    glm::normalize(glm::vec3(1, 1, 0)), {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 30, 80};

// The object stays at its parent's origin and only the mesh is offset by centre, so a box can
// stand on the ground while its pivot lies on it: 20 high with its centre at 10 spans 0 to 20.
Mesh& box(Runtime& rt, const char* name, glm::vec3 size, glm::vec3 centre,
          SceneObject* parent = nullptr) {
  SceneObject& o = rt.create_object(name, parent);
  Mesh& m = o.add<Mesh>();
  m.shape = MeshShape::Box;
  m.size = size;
  m.center = centre;
  return m;
}

// A car's body on its wheels, its pivot on the road.
SceneObject& car(Runtime& rt) {
  // The body spans 0.4 to 1.4 in height and does not touch the road; the wheels, 0.7 high round
  // 0.35, reach down to 0. They also set the width, 1.05 to each side against the body's 1, while
  // the body sets the length, 2 each way.
  SceneObject& body = box(rt, "Car", {2, 1, 4}, {0, 0.9f, 0}).object();
  body.add<RigidBody>().is_kinematic = true;
  for (float z : {-1.3f, 1.3f}) box(rt, "Wheel", {2.1f, 0.7f, 0.7f}, {0, 0.35f, z}, &body);
  return body;
}

// A patch's extent on the ground, where the y of low and high is the world's z. Both start inside
// out, so the first corner replaces them.
struct Seen {
  glm::vec2 low{1e9f};
  glm::vec2 high{-1e9f};
  float y = 0;
};

// The height is taken from the last corner, which speaks for the whole patch as long as it lies
// flat.
Seen extent(const ShadowPatch& p) {
  Seen s;
  for (const glm::vec3& c : p.corners) {
    s.low = glm::min(s.low, glm::vec2(c.x, c.z));
    s.high = glm::max(s.high, glm::vec2(c.x, c.z));
    s.y = c.y;
  }
  return s;
}

// One shadow a thing, round its footprint a little wider, at its lowest point;
// none for what is not a thing standing on the ground.
TEST(ShadowPatches, EachThingOnTheGroundCastsOnePatchRoundItsFootprint) {
  struct Row {
    const char* what;
    std::function<void(Runtime&)> build;
    bool casts;
    glm::vec2 low{0};  // the footprint the patch must cover, under the noon sun
    glm::vec2 high{0};
    float ground = 0;
  };
  const Row rows[] = {
      {"a car on its wheels: one patch for the body and the wheels",
       car,
       true,
       {-1.05f, -2},
       {1.05f, 2},
       0},
      {"a man on the pavement: limbs hanging from hips with a body of their own",
       [](Runtime& rt) {
         SceneObject& man = rt.create_object("Man");
         // The legs reach 0.8 below the pivot, so the soles are at 0.95 - 0.8 = 0.15, the height
         // the row expects. The hips are the widest part: 5 ± 0.25 in x, against 0.23 for the
         // legs.
         man.set_position({5, 0.95f, 0});
         Mesh& hips = box(rt, "Hips", {0.5f, 0.6f, 0.3f}, {0, 0.3f, 0}, &man);
         hips.object().add<RigidBody>().is_kinematic = true;
         man.add<RigidBody>().is_kinematic = true;
         box(rt, "Leg", {0.2f, 0.8f, 0.2f}, {0.13f, -0.4f, 0}, &hips.object());
         box(rt, "Leg", {0.2f, 0.8f, 0.2f}, {-0.13f, -0.4f, 0}, &hips.object());
         box(rt, "Head", {0.3f, 0.3f, 0.3f}, {0, 1, 0}, &hips.object());
       },
       true,
       {4.75f, -0.15f},
       {5.25f, 0.15f},
       0.15f},
      {"a building, wider than a car is long",
       [](Runtime& rt) {
         box(rt, "Building", {12, 20, 8}, {0, 10, 0});
       },
       false},
      {"a lamp's head hanging on its own",
       [](Runtime& rt) {
         // Its underside hangs at 4.5 - 0.15 = 4.35, far above the ground.
         box(rt, "Lamp", {0.5f, 0.3f, 0.5f}, {0, 4.5f, 0});
       },
       false},
      {"a lane mark lying on the road",
       [](Runtime& rt) {
         box(rt, "Lane Mark", {0.15f, 0.02f, 3}, {0, 0.01f, 0});
       },
       false},
      {"a floor plane",
       [](Runtime& rt) {
         box(rt, "Floor", {3, 1, 3}, {0, 0, 0}).shape = MeshShape::Plane;
       },
       false},
  };
  for (const Row& row : rows) {
    Runtime rt;
    row.build(rt);
    const std::vector<ShadowPatch> patches = shadow_patches(collect_draw_items(rt), kNoon);
    // This has to stop the test on a wrong count, since patches[0] is read below.
    ASSERT_EQ(patches.size(), row.casts ? 1u : 0u) << row.what;
    if (!row.casts) continue;
    const Seen s = extent(patches[0]);
    EXPECT_NEAR(s.y, row.ground, 0.03f) << row.what;
    EXPECT_LT(s.low.x, row.low.x) << row.what;
    EXPECT_LT(s.low.y, row.low.y) << row.what;
    EXPECT_GT(s.high.x, row.high.x) << row.what;
    EXPECT_GT(s.high.y, row.high.y) << row.what;
    // The upper bound to the checks above: the car's patch must be wider than 2.1 but narrower
    // than 2.6.
    EXPECT_LT(s.high.x - s.low.x, row.high.x - row.low.x + 0.5f) << row.what << ": not much wider";
  }
}

// The patch turns with the car's heading, and a sun to one side pushes it to
// the other.
TEST(ShadowPatches, APatchTurnsWithItsCasterAndLiesAwayFromTheSun) {
  Runtime rt;
  SceneObject& body = car(rt);
  body.set_euler_angles({0, 90, 0});
  const Seen across = extent(shadow_patches(collect_draw_items(rt), kNoon).at(0));
  // The car is 4 long and 2.1 wide, so an unturned patch would fail both this check and the next.
  EXPECT_GT(across.high.x - across.low.x, 3.9f) << "the car's length now runs along x";
  EXPECT_LT(across.high.y - across.low.y, 2.5f);

  const Seen pushed = extent(shadow_patches(collect_draw_items(rt), kFromEast).at(0));
  // Middles are compared, not edges, so a patch that merely grew evenly on both sides would not
  // pass for one that moved.
  const float middle = (across.low.x + across.high.x) / 2;
  const float pushed_middle = (pushed.low.x + pushed.high.x) / 2;
  EXPECT_LT(pushed_middle, middle - 0.4f) << "from the east, the shadow falls to the west";
}

}  // namespace
}  // namespace curb
