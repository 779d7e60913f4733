/*
 * Checks the path from scene objects to the triangles that get drawn. collect_draw_items goes
 * through a Runtime and yields one item per mesh to show, with its world matrix, shape and colour;
 * append_triangles then turns an item into a flat list of world-space vertices, three to a
 * triangle. Tests run the first step, the second or both, and make a DrawItem by hand where no
 * scene is needed. Expected corners and normals are worked out by hand.
 */
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/runtime.h"
#include "engine/physics/mesh.h"
#include "engine/render/draw_list.h"
#include "engine/render/scene_batch.h"

namespace curb {
namespace {

// A is the parent of B, so hiding A is expected to empty the list, while removing only A's mesh
// leaves B drawn. Whatever is passed to destroy drops out at once, with no frame run in between.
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
      // Without B's offset both matrices would be equal and B would be counted as A.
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
  // The parent's scale applies to this offset too: the child's centre lands at (10, 0 + 2 × 1, 0)
  // = (10, 2, 0), and its half size of 0.5 doubles to 1.
  child.set_local_position({0, 1, 0});
  child.add<Mesh>();
  const std::vector<DrawItem> items = collect_draw_items(rt);
  ASSERT_EQ(items.size(), 1u);
  std::vector<SceneVertex> vertices;
  append_triangles(items[0], vertices);
  ASSERT_EQ(vertices.size(), 36u) << "a mesh with no triangles is drawn as a unit box";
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
  // Three whole groups and two left-over indices: only the first group makes a triangle, so 3
  // vertices are expected. Index 7 would read past the four positions, and three points on the x
  // axis have a zero cross product, which cannot be normalised.
  const std::array<std::uint32_t, 11> indices = {{
      0, 2, 1,  // a floor triangle
      0, 1, 7,  // an index past the positions
      0, 1, 3,  // all on one line: no face to light
      2, 1,     // a dangling pair
  }};
  // The empty third field means no normals are given, so the face has to supply its own.
  DrawItem item{glm::mat4(1), DrawShape{positions, indices, {}}, glm::vec4(1, 0, 0, 1)};
  std::vector<SceneVertex> out;
  append_triangles(item, out);
  ASSERT_EQ(out.size(), 3u);
  for (const SceneVertex& v : out) {
    EXPECT_NEAR(std::abs(v.normal.y), 1, 1e-6) << "perpendicular to the floor";
    EXPECT_EQ(v.color, item.color);
  }
}

// Starts inside out, so the first vertex replaces both bounds. With no vertices it stays that way,
// and a comparison with real bounds fails.
struct WorldBox {
  glm::vec3 low{1e9f};
  glm::vec3 high{-1e9f};
};

WorldBox world_box(const std::vector<SceneVertex>& vertices) {
  WorldBox box;
  for (const SceneVertex& v : vertices) {
    box.low = glm::min(box.low, v.position);
    box.high = glm::max(box.high, v.position);
  }
  return box;
}

// Sizes such as 1.4 and 4.2 have no exact float form, so corners are compared with a tolerance.
void expect_near(glm::vec3 got, glm::vec3 expected, const char* what) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], expected[i], 1e-5) << what << ", axis " << i;
}

TEST(DrawItems, AMeshIsDrawnWithItsOwnTrianglesAndColour) {
  struct Row {
    const char* what;
    std::function<void(Mesh&)> make;
    std::size_t triangles;
    glm::vec3 low, high;  // in the world, for an object at (0, 1, 0)
  };
  // The box and plane reach half their size either side of (0, 1, 0): a height of 1.4 gives 1 -
  // 0.7 = 0.3 to 1 + 0.7 = 1.7. The last row gives its corners directly, so its y of 0 to 2 just
  // moves up to 1 to 3.
  const Row rows[] = {
      {"a car-sized box from scene fields",
       [](Mesh& m) {
         m.shape = MeshShape::Box;
         m.size = {2, 1.4f, 4.2f};
         m.subdivisions = 4;
       },
       std::size_t{6 * 4 * 4 * 2},  // six faces of 4 × 4 quads
       {-1, 0.3f, -2.1f},
       {1, 1.7f, 2.1f}},
      {"a ground plane, x and z from its size",
       [](Mesh& m) {
         m.shape = MeshShape::Plane;
         m.size = {30, 0, 8};
       },
       2,
       {-15, 1, -4},
       {15, 1, 4}},
      {"data given in code wins over the fields",
       [](Mesh& m) {
         m.shape = MeshShape::Box;
         m.set_data(MeshData{{{0, 0, 0}, {0, 2, 0}, {3, 0, 0}}, {}, {0, 1, 2}});
       },
       1,
       {0, 1, 0},
       {3, 3, 0}},
  };
  for (const Row& row : rows) {
    Runtime rt;
    SceneObject& o = rt.create_object("Thing");
    o.set_position({0, 1, 0});
    Mesh& mesh = o.add<Mesh>();
    mesh.color = {0.1f, 0.2f, 0.3f, 1};
    row.make(mesh);
    const std::vector<DrawItem> items = collect_draw_items(rt);
    ASSERT_EQ(items.size(), 1u) << row.what;
    EXPECT_EQ(items[0].color, mesh.color) << row.what;
    std::vector<SceneVertex> vertices;
    append_triangles(items[0], vertices);
    // Triangles share no vertices in this list: the box's 192 triangles become 576 vertices.
    EXPECT_EQ(vertices.size(), row.triangles * 3) << row.what;
    const WorldBox box = world_box(vertices);
    expect_near(box.low, row.low, row.what);
    expect_near(box.high, row.high, row.what);
  }
}

TEST(SceneBatch, AMeshsOwnNormalsTurnWithItsObject) {
  const std::array<glm::vec3, 3> positions = {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}};
  const std::array<std::uint32_t, 3> indices = {{0, 2, 1}};
  // Makes (diagonal, diagonal, 0) a vector of length one.
  const float diagonal = std::sqrt(0.5f);
  struct Row {
    const char* what;
    glm::mat4 model;
    glm::vec3 normal;  // given at every vertex
    glm::vec3 expected;
  };
  // For the stretched row, the inverse of a scale of 2 turns (1, 1) into (0.5, 1), about (0.45,
  // 0.89) once normalised; the stretch itself would give about (0.89, 0.45). The winding 0, 2, 1
  // makes the flat normal z cross x = +y, which the last row falls back to.
  const Row rows[] = {
      {"kept as given", glm::mat4(1), {diagonal, diagonal, 0}, {diagonal, diagonal, 0}},
      {"turned with the object",
       glm::rotate(glm::mat4(1), glm::radians(90.0f), {0, 0, 1}),
       {0, 1, 0},
       {-1, 0, 0}},
      // Stretching along x leans a slanted surface towards y, so its normal
      // leans the same way: the inverse of the stretch, not the stretch.
      {"stretched: the inverse transpose",
       glm::scale(glm::mat4(1), {2, 1, 1}),
       {diagonal, diagonal, 0},
       glm::normalize(glm::vec3(0.5f, 1, 0))},
      {"a zero normal falls back to the flat one", glm::mat4(1), {0, 0, 0}, {0, 1, 0}},
  };
  for (const Row& row : rows) {
    const std::array<glm::vec3, 3> normals = {{row.normal, row.normal, row.normal}};
    DrawItem item{row.model, DrawShape{positions, indices, normals}, glm::vec4(1)};
    std::vector<SceneVertex> out;
    append_triangles(item, out);
    ASSERT_EQ(out.size(), 3u) << row.what;
    for (const SceneVertex& v : out) expect_near(v.normal, row.expected, row.what);
  }
}

}  // namespace
}  // namespace curb
