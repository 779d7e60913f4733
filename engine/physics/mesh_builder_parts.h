#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/physics/mesh_data.h"

namespace curb::mesh_parts {

// The pieces the mesh builders put their shapes together from.

inline std::uint32_t next_index(const MeshData& mesh) {
  return static_cast<std::uint32_t>(mesh.vertices.size());
}

inline void add_triangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

inline void add_vertex(MeshData& mesh, glm::vec3 position, glm::vec3 normal) {
  mesh.vertices.push_back(position);
  mesh.normals.push_back(normal);
}

// A grid of nu × nv quads on the rectangle centre ± u ± v, facing u × v.
void add_grid(MeshData& mesh, glm::vec3 centre, glm::vec3 u, glm::vec3 v, int nu, int nv);

// One quad on centre ± u ± v, facing u × v.
inline void add_quad(MeshData& mesh, glm::vec3 centre, glm::vec3 u, glm::vec3 v) {
  add_grid(mesh, centre, u, v, 1, 1);
}

}  // namespace curb::mesh_parts
