#include <array>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/render/draw_list.h"
#include "engine/render/scene_batch.h"
#include "render_fixture.h"

namespace curb {
namespace {

using test::Mesh;

TEST(DrawItems, EveryShownObjectWithAnEnabledMeshInSceneOrder) {
  struct Row {
    const char* what;
    std::function<void(Runtime&, SceneObject& a, SceneObject& b)> change;
    std::vector<std::string> expected;
  };
  const Row rows[] = {
      {"both, parent before child", [](Runtime&, SceneObject&, SceneObject&) {}, {"A", "B"}},
      {"a hidden object", [](Runtime&, SceneObject& a, SceneObject&) { a.set_active(false); }, {}},
      {"a disabled mesh",
       [](Runtime&, SceneObject&, SceneObject& b) { b.get<Mesh>()->set_enabled(false); },
       {"A"}},
      {"an object being destroyed this frame",
       [](Runtime& rt, SceneObject&, SceneObject& b) { rt.destroy(b); },
       {"A"}},
      {"a mesh being removed this frame",
       [](Runtime& rt, SceneObject& a, SceneObject&) { rt.destroy(*a.get<Mesh>()); },
       {"B"}},
  };
  for (const Row& row : rows) {
    Runtime rt;
    SceneObject& a = rt.create_object("A");
    a.add<Mesh>();
    SceneObject& b = rt.create_object("B", &a);
    b.set_local_position({0, 3, 0});  // told apart by where they are drawn
    b.add<Mesh>();
    rt.create_object("NoMesh");
    row.change(rt, a, b);
    std::vector<std::string> drawn;
    for (const DrawItem& item : collect_draw_items(rt)) {
      drawn.push_back(item.model == a.local_to_world() ? "A" : "B");
    }
    EXPECT_EQ(drawn, row.expected) << row.what;
  }
}

TEST(DrawItems, AMeshIsDrawnWhereItsObjectIsInTheWorld) {
  Runtime rt;
  SceneObject& parent = rt.create_object("Truck");
  parent.set_position({10, 0, 0});
  parent.set_local_scale({2, 2, 2});
  SceneObject& child = rt.create_object("Crate", &parent);
  child.set_local_position({0, 1, 0});
  child.add<Mesh>();
  const std::vector<DrawItem> items = collect_draw_items(rt);
  ASSERT_EQ(items.size(), 1u);
  std::vector<SceneVertex> vertices;
  append_triangles(items[0], vertices);
  ASSERT_EQ(vertices.size(), 36u) << "a box is twelve triangles";
  glm::vec3 low(1e9f), high(-1e9f);
  for (const SceneVertex& v : vertices) {
    low = glm::min(low, v.position);
    high = glm::max(high, v.position);
  }
  // A unit box at local (0, 1, 0) under a parent at x = 10 scaled by two.
  EXPECT_EQ(low, glm::vec3(9, 1, -1));
  EXPECT_EQ(high, glm::vec3(11, 3, 1));
}

TEST(SceneBatch, TrianglesGetFlatNormalsAndBadOnesAreSkipped) {
  const std::array<glm::vec3, 4> positions = {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {2, 0, 0}}};
  const std::array<std::uint32_t, 11> indices = {{
      0, 2, 1,  // a floor triangle
      0, 1, 7,  // an index past the positions
      0, 1, 3,  // all on one line: no face to light
      2, 1,     // a dangling pair
  }};
  DrawItem item{glm::mat4(1), MeshShape{positions, indices}, glm::vec4(1, 0, 0, 1)};
  std::vector<SceneVertex> out;
  append_triangles(item, out);
  ASSERT_EQ(out.size(), 3u);
  for (const SceneVertex& v : out) {
    EXPECT_NEAR(std::abs(v.normal.y), 1, 1e-6) << "perpendicular to the floor";
    EXPECT_EQ(v.color, item.color);
  }
}

}  // namespace
}  // namespace curb
