/*
 * Checks that a mesh's vertices are reduced to a few of their own outermost points, and that a set
 * of corners is pulled inwards by a margin that thin shapes limit. Expected points come from box
 * and sphere meshes whose shape is known.
 */
#include "engine/physics/hull_points.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/mesh_builders.h"

namespace curb {
namespace {

// Compares floats exactly, so a point off by a rounding step counts as missing.
bool has(const std::vector<glm::vec3>& points, glm::vec3 p) {
  return std::find(points.begin(), points.end(), p) != points.end();
}

TEST(HullPoints, AFinelyCutBoxComesDownToItsEightCorners) {
  const MeshData box = box_mesh({2, 1, 4}, 40);  // 6 × 41 × 41 vertices
  const std::vector<glm::vec3> points = hull_points(box.vertices, {1, 1, 1});
  // Each corner is stored once per adjoining face, three times in all, so eight points also means
  // that duplicates are merged.
  EXPECT_EQ(points.size(), 8u);
  for (float x : {-1.0f, 1.0f})
    for (float y : {-0.5f, 0.5f})
      for (float z : {-2.0f, 2.0f})
        EXPECT_TRUE(has(points, {x, y, z})) << x << " " << y << " " << z;

  // Scaled, the corners scale with it.
  EXPECT_TRUE(has(hull_points(box.vertices, {2, 3, 0.5f}), glm::vec3(2, 1.5f, 1)));
}

TEST(HullPoints, ARoundMeshOfAnySizeGivesAtMost26OfItsVertices) {
  for (int segments : {16, 64, 256}) {
    // At 256 segments this makes 2 + 127 × 256 = 32514 vertices, yet the limit on points stays the
    // same.
    const MeshData sphere = sphere_mesh(1, segments, segments / 2);
    const std::vector<glm::vec3> points = hull_points(sphere.vertices, {1, 1, 1});
    EXPECT_GE(points.size(), 6u) << segments;
    EXPECT_LE(points.size(), 26u) << segments;
    for (const glm::vec3& p : points) EXPECT_TRUE(has(sphere.vertices, p)) << segments;
  }
}

TEST(HullPoints, ADentedCornerIsWhereTheDentLeftIt) {
  MeshData box = box_mesh({2, 2, 2}, 8);
  // Moves all three copies of the corner; one left behind would still stand out at (1, 1, 1).
  for (glm::vec3& v : box.vertices) {
    if (v == glm::vec3(1, 1, 1)) v = {0.7f, 0.7f, 0.7f};
  }
  const std::vector<glm::vec3> points = hull_points(box.vertices, {1, 1, 1});
  EXPECT_FALSE(has(points, {1, 1, 1}));
  EXPECT_TRUE(has(points, {-1, -1, -1}));
  // What stands out farthest towards the dented corner is on the dent's rim.
  for (const glm::vec3& p : points) EXPECT_LT(p.x + p.y + p.z, 3.0f);
}

TEST(ShrinkTowardsMiddle, ABoxShrinksByTheMarginOnEveryFaceAndAThinOneByAQuarter) {
  struct Row {
    const char* what;
    glm::vec3 half;
    float by, shrunk;
  };
  // The margin is capped at a quarter of the smallest half extent: 0.7 × 0.25 = 0.175 leaves the
  // car its full 0.04, while 0.02 × 0.25 = 0.005 limits the board.
  const Row rows[] = {
      {"a car", {1, 0.7f, 2.1f}, 0.04f, 0.04f},
      {"a thin board: a quarter of its half thickness", {1, 0.02f, 1}, 0.04f, 0.005f},
      {"flat: stays", {1, 0, 1}, 0.04f, 0},
  };
  for (const Row& row : rows) {
    std::vector<glm::vec3> corners;
    for (float x : {-1.0f, 1.0f})
      for (float y : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f}) corners.push_back(row.half * glm::vec3(x, y, z));
    const std::vector<glm::vec3> before = corners;
    const float shrunk = shrink_towards_middle(corners, row.by, 0.25f);
    EXPECT_FLOAT_EQ(shrunk, row.shrunk) << row.what;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      // Absolute values make an inward move positive whichever side the corner is on.
      const glm::vec3 moved = glm::abs(before[i]) - glm::abs(corners[i]);
      for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(moved[k], row.half[k] > 0 ? row.shrunk : 0, 1e-6f) << row.what;
      }
    }
  }
}

}  // namespace
}  // namespace curb
