#include "engine/physics/mesh_builders.h"

#include <gtest/gtest.h>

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
