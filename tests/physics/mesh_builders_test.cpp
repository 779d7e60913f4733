#include "engine/physics/mesh_builders.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/fault.h"

namespace curb {
namespace {

struct Built {
  const char* what;
  MeshData mesh;
  std::size_t vertices;
  std::size_t triangles;
  Bounds bounds;
};

void expect_near(glm::vec3 a, glm::vec3 b, const char* what) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], 1e-5f) << what << " axis " << i;
}

TEST(MeshBuilders, CountsBoundsAndOutwardFacingTriangles) {
  const Built rows[] = {
      {"box 2x1x4 in 4",
       box_mesh({2, 1, 4}, 4),
       6 * 25,
       6 * 4 * 4 * 2,
       {{-1, -0.5f, -2}, {1, 0.5f, 2}}},
      {"unit box", box_mesh(glm::vec3(1)), 24, 12, {glm::vec3(-0.5f), glm::vec3(0.5f)}},
      {"cylinder",
       cylinder_mesh(0.5f, 2, 16),
       2 * 16 + 2 * 17,
       4 * 16,
       {{-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}}},
      {"sphere", sphere_mesh(1, 16, 8), 2 + 7 * 16, 2 * 16 * 7, {glm::vec3(-1), glm::vec3(1)}},
      {"plane 3x2 in 2", plane_mesh({3, 2}, 2), 9, 8, {{-1.5f, 0, -1}, {1.5f, 0, 1}}},
      // Cells of 0.21 along 4.2: 10 across, 7 up. Shaped, it still fills its
      // box at the bottom and the middle, so its collider reaches as far.
      {"car body",
       car_body_mesh({2, 1.4f, 4.2f}, 20),
       2 * 21 * 8 + 2 * 11 * 21 + 2 * 11 * 8,
       2 * 2 * (20 * 7 + 10 * 20 + 10 * 7),
       {{-1, -0.7f, -2.1f}, {1, 0.7f, 2.1f}}},
      // The disc of a cylinder, and a diamond 0.4 wide and 0.6 high each way.
      {"marker",
       marker_mesh(1.5f, 2.6f, 24),
       2 * 24 + 2 * 25 + 8 * 3,
       4 * 24 + 8,
       {{-1.5f, -0.025f, -1.5f}, {1.5f, 3.2f, 1.5f}}},
      // Eight squares by two rows, every other one: four a row.
      {"chequer 4x1 in 8", chequer_mesh({4, 1}, 8), 8 * 4, 8 * 2, {{-2, 0, -0.5f}, {2, 0, 0.5f}}},
      // Three floors; four bays along x, two along z; a door in each wall.
      {"windows of 12x9x6",
       facade_windows_mesh({12, 9, 6}),
       4 * (2 * (3 * 4 - 1) + 2 * (3 * 2 - 1)),
       2 * (2 * (3 * 4 - 1) + 2 * (3 * 2 - 1)),
       {{-6.03f, -3.6f, -3.03f}, {6.03f, 3.9f, 3.03f}}},
      {"doors of 12x9x6",
       facade_doors_mesh({12, 9, 6}),
       4 * 4,
       4 * 2,
       {{-6.06f, -4.5f, -3.06f}, {6.06f, -2.1f, 3.06f}}},
  };
  for (const Built& row : rows) {
    const MeshData& m = row.mesh;
    EXPECT_NO_THROW(check_mesh(m)) << row.what;
    EXPECT_EQ(m.vertices.size(), row.vertices) << row.what;
    EXPECT_EQ(m.normals.size(), row.vertices) << row.what;
    EXPECT_EQ(m.triangle_count(), row.triangles) << row.what;
    const Bounds b = bounds_of(m.vertices);
    expect_near(b.min, row.bounds.min, row.what);
    expect_near(b.max, row.bounds.max, row.what);
    for (const glm::vec3& n : m.normals) EXPECT_NEAR(glm::length(n), 1, 1e-5f) << row.what;
    // Wound counter-clockwise from outside: each face turns the way its
    // vertices' normals point, and has an area.
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
      const std::uint32_t i[] = {m.indices[t], m.indices[t + 1], m.indices[t + 2]};
      const glm::vec3 face =
          glm::cross(m.vertices[i[1]] - m.vertices[i[0]], m.vertices[i[2]] - m.vertices[i[0]]);
      ASSERT_GT(glm::length(face), 1e-6f) << row.what << " triangle " << t / 3;
      const glm::vec3 normals = m.normals[i[0]] + m.normals[i[1]] + m.normals[i[2]];
      ASSERT_GT(glm::dot(face, normals), 0) << row.what << " triangle " << t / 3;
    }
  }
}

TEST(MeshBuilders, CarBodyIsFineEnoughToDentAnywhere) {
  const MeshData body = car_body_mesh({2, 1.4f, 4.2f}, 20);
  // Wherever a hit lands on the body, a dent half a unit wide moves a good
  // few vertices, not one corner.
  for (const glm::vec3 hit : {glm::vec3(1, 0, 0), glm::vec3(0, 0, 2.1f), glm::vec3(-0.9f, 0.5f, -1),
                              glm::vec3(0.5f, 0.7f, 0.3f)}) {
    const auto near = std::count_if(body.vertices.begin(), body.vertices.end(),
                                    [&](glm::vec3 p) { return glm::distance(p, hit) < 0.5f; });
    EXPECT_GE(near, 12) << hit.x << " " << hit.y << " " << hit.z;
  }
  // The bonnet slopes down to the nose: its top there is well below the roof line.
  float nose_top = -1;
  for (const glm::vec3& p : body.vertices) {
    if (p.z > 2.0f) nose_top = std::max(nose_top, p.y);
  }
  EXPECT_LT(nose_top, 0.35f);
}

TEST(MeshBuilders, ABuildingTooSmallForAFloorHasOnlyItsDoors) {
  EXPECT_TRUE(facade_windows_mesh({2, 2.5f, 2}).vertices.empty());
  EXPECT_EQ(facade_doors_mesh({2, 2.5f, 2}).triangle_count(), 4u * 2);
}

TEST(MeshBuilders, BadMeasuresAreFaults) {
  const std::pair<const char*, MeshData (*)()> rows[] = {
      {"box subdivisions must be at least 1, not 0", [] { return box_mesh(glm::vec3(1), 0); }},
      {"plane subdivisions must be at least 1, not -1",
       [] {
         return plane_mesh({1, 1}, -1);
       }},
      {"cylinder segments must be at least 3, not 2", [] { return cylinder_mesh(1, 1, 2); }},
      {"sphere segments must be at least 3, not 2", [] { return sphere_mesh(1, 2, 4); }},
      {"sphere rings must be at least 2, not 1", [] { return sphere_mesh(1, 8, 1); }},
      {"chequer subdivisions must be at least 1, not 0",
       [] {
         return chequer_mesh({1, 1}, 0);
       }},
      {"car body subdivisions must be at least 1, not 0",
       [] {
         return car_body_mesh({2, 1, 4}, 0);
       }},
  };
  for (const auto& [message, build] : rows) {
    try {
      build();
      ADD_FAILURE() << "built: " << message;
    } catch (const Fault& f) {
      EXPECT_STREQ(f.what(), message);
    }
  }
}

TEST(MeshBuilders, CheckMeshNamesWhatIsWrong) {
  MeshData m = box_mesh(glm::vec3(1));
  m.indices.push_back(0);
  EXPECT_THROW(check_mesh(m), Fault);
  m = box_mesh(glm::vec3(1));
  m.indices.back() = static_cast<std::uint32_t>(m.vertices.size());
  EXPECT_THROW(check_mesh(m), Fault);
  m = box_mesh(glm::vec3(1));
  m.normals.pop_back();
  EXPECT_THROW(check_mesh(m), Fault);
}

}  // namespace
}  // namespace curb
