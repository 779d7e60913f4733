/*
 * Builds a marker as one mesh: a thin disc around the origin and an eight-faced diamond above it.
 * The disc comes from cylinder_mesh(), which also refuses too few segments, and add_diamond() then
 * appends its own vertices after the disc's.
 */
#include <array>

#include "engine/physics/mesh_builder_parts.h"
#include "engine/physics/mesh_builders.h"

namespace curb {
namespace {

using namespace mesh_parts;

constexpr float kDiscThickness = 0.05f;

// Eight flat faces with their own vertices, so the diamond shows its edges.
void add_diamond(MeshData& mesh, glm::vec3 centre, float half_width, float half_height) {
  const std::array<glm::vec3, 4> around = {
      {{half_width, 0, 0}, {0, 0, half_width}, {-half_width, 0, 0}, {0, 0, -half_width}}};
  for (const float tip : {half_height, -half_height}) {
    for (std::size_t i = 0; i < around.size(); ++i) {
      glm::vec3 a = around[i], b = around[(i + 1) % around.size()];
      // Counter-clockwise seen from outside, above and below alike.
      if (tip > 0) std::swap(a, b);
      const glm::vec3 apex{0, tip, 0};
      const glm::vec3 normal = glm::normalize(glm::cross(b - a, apex - a));
      // Read before the three vertices are added, so it is the index of the face's first corner.
      const std::uint32_t first = next_index(mesh);
      for (const glm::vec3& p : {a, b, apex}) add_vertex(mesh, centre + p, normal);
      add_triangle(mesh, first, first + 1, first + 2);
    }
  }
}

}  // namespace

MeshData marker_mesh(float radius, float height, int segments) {
  MeshData mesh = cylinder_mesh(radius, kDiscThickness, segments);
  // The constant part keeps the diamond visible on a small disc: radius 1 gives a half width of
  // 0.3 and a half height of 0.45.
  const float half_width = 0.1f + 0.2f * radius;
  add_diamond(mesh, {0, height, 0}, half_width, 1.5f * half_width);
  return mesh;
}

}  // namespace curb
