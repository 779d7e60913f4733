#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace curb {

// The box around a set of points, in the points' own space.
struct Bounds {
  glm::vec3 min{0};
  glm::vec3 max{0};

  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 size() const { return max - min; }
  bool operator==(const Bounds&) const = default;
};

// Zero bounds for no points.
Bounds bounds_of(std::span<const glm::vec3> points);

// Triangles over vertex positions, with one normal per vertex; three indices a
// triangle, wound counter-clockwise seen from outside.
struct MeshData {
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec3> normals;
  std::vector<std::uint32_t> indices;

  std::size_t triangle_count() const { return indices.size() / 3; }
};

// A Fault unless the indices come in threes and stay inside the vertices, and
// there are as many normals as vertices (or none).
void check_mesh(const MeshData& mesh);

}  // namespace curb
