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

// A car's body inside the box of `size` (x across, y up, z forward), its faces
// grids of `subdivisions` cells along the length and cells as wide the other
// ways, so a dent finds vertices wherever it lands. The bonnet slopes to the
// nose, the boot a little, the sides lean in to the top and the ends narrow.
MeshData car_body_mesh(glm::vec3 size, int subdivisions);
// A place on the ground an objective sends the player to: a flat disc, and a
// diamond floating `height` above it to be seen from afar.
MeshData marker_mesh(float radius, float height, int segments = 24);
// Every other square of a board flat on y = 0, facing up, `size.x` by `size.y`
// along x and z: `subdivisions` squares along x and as many rows as fit along
// z, the first square at the -x, +z corner. Over a dark face it is the
// finish's chequered flag.
MeshData chequer_mesh(glm::vec2 size, int subdivisions);
// The openings of a box building of `size`: on each of its four walls a floor
// every three metres and a bay every three, the ground floor's middle bay a
// door. The windows and the doors come apart, to be painted apart; both stand
// just proud of the walls.
MeshData facade_windows_mesh(glm::vec3 size);
MeshData facade_doors_mesh(glm::vec3 size);
// The vertices of both, counted without building them.
double facade_vertex_count(glm::vec3 size);

}  // namespace curb
