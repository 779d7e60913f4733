/*
 * Measures the box around a set of points and refuses mesh data whose indices or normals do not
 * fit its vertices.
 */
#include "engine/physics/mesh_data.h"

#include <string>

#include "engine/core/fault.h"

namespace curb {

Bounds bounds_of(std::span<const glm::vec3> points) {
  if (points.empty()) return {};
  // Starts from a real point, since a zero box would pull in the origin: x values 2 and 5 would
  // give 0 to 5.
  Bounds b{points.front(), points.front()};
  for (const glm::vec3& p : points) {
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  return b;
}

void check_mesh(const MeshData& mesh) {
  if (mesh.indices.size() % 3 != 0) {
    throw Fault("a mesh needs three indices a triangle, not " +
                std::to_string(mesh.indices.size()));
  }
  for (std::uint32_t i : mesh.indices) {
    if (i >= mesh.vertices.size()) {
      throw Fault("mesh index " + std::to_string(i) + " past the end of " +
                  std::to_string(mesh.vertices.size()) + " vertices");
    }
  }
  if (!mesh.normals.empty() && mesh.normals.size() != mesh.vertices.size()) {
    throw Fault("a mesh needs one normal a vertex");
  }
}

}  // namespace curb
