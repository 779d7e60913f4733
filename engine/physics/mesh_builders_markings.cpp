/*
 * Builds flat shapes for the ground: a marker, made of a disc with a diamond above it, and a board
 * with every other square filled. Both gather their pieces in a single mesh, the marker from
 * cylinder_mesh() and add_diamond(), the board from one add_quad() per filled square.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/fault.h"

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
  // Each tip closes four faces over the same square outline, which gives 8 triangles and 24
  // vertices.
  for (const float tip : {half_height, -half_height}) {
    for (std::size_t i = 0; i < around.size(); ++i) {
      glm::vec3 a = around[i], b = around[(i + 1) % around.size()];
      // Counter-clockwise seen from outside, above and below alike.
      if (tip > 0) std::swap(a, b);
      const glm::vec3 apex{0, tip, 0};
      const glm::vec3 normal = glm::normalize(glm::cross(b - a, apex - a));
      const std::uint32_t first = next_index(mesh);
      for (const glm::vec3& p : {a, b, apex}) add_vertex(mesh, centre + p, normal);
      add_triangle(mesh, first, first + 1, first + 2);
    }
  }
}

}  // namespace

MeshData marker_mesh(float radius, float height, int segments) {
  MeshData mesh = cylinder_mesh(radius, kDiscThickness, segments);
  const float half_width = 0.1f + 0.2f * radius;
  // The height is that of the diamond's middle, so its lower tip hangs 1.5 half widths beneath it.
  add_diamond(mesh, {0, height, 0}, half_width, 1.5f * half_width);
  return mesh;
}

MeshData chequer_mesh(glm::vec2 size, int subdivisions) {
  if (subdivisions < 1) {
    throw Fault("chequer subdivisions must be at least 1, not " + std::to_string(subdivisions));
  }
  const float cell = size.x / static_cast<float>(subdivisions);
  // Rounds to whole rows, at least one, and the step below stretches them to fill the depth: for
  // size (4, 1.2) and 8 subdivisions the cell is 0.5, and 2.4 becomes 2 rows, each 0.6 deep.
  const int rows = std::max(1, static_cast<int>(std::lround(size.y / cell)));
  const glm::vec2 step{cell, size.y / static_cast<float>(rows)};
  // Halved because a quad reaches u and v to both sides of its centre.
  const glm::vec3 u{step.x * 0.5f, 0, 0}, v{0, 0, -step.y * 0.5f};
  MeshData mesh;
  for (int row = 0; row < rows; ++row) {
    // Odd rows start one square further, so filled squares meet only at corners: with 4
    // subdivisions row 0 fills 0 and 2, row 1 fills 1 and 3.
    for (int i = row % 2; i < subdivisions; i += 2) {
      const glm::vec3 centre{-size.x * 0.5f + step.x * (static_cast<float>(i) + 0.5f), 0,
                             -size.y * 0.5f + step.y * (static_cast<float>(row) + 0.5f)};
      add_quad(mesh, centre, u, v);
    }
  }
  return mesh;
}

}  // namespace curb
