#pragma once

#include <glm/glm.hpp>

#include "engine/physics/mesh_data.h"

namespace curb {

// Meshes centred on the origin. Every call returns a fresh copy: what one object
// does to its mesh never reaches another. Bad measures (fewer than one
// subdivision, three segments or two rings) are a Fault.

// Six faces of `subdivisions` × `subdivisions` quads each, with their own
// vertices so every face keeps its flat normal.
MeshData box_mesh(glm::vec3 size, int subdivisions = 1);
// Upright along y: a side of `segments` quads and two capped fans.
MeshData cylinder_mesh(float radius, float height, int segments = 16);
// Poles on the y axis, `rings` bands from pole to pole, `segments` around.
MeshData sphere_mesh(float radius, int segments = 16, int rings = 8);
// Flat on y = 0, facing up, `size.x` by `size.y` along x and z.
MeshData plane_mesh(glm::vec2 size, int subdivisions = 1);

}  // namespace curb
