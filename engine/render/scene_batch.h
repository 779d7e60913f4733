#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/draw_list.h"

namespace curb {

// A vertex of the 3D pass, in world space. Lines leave the normal at zero.
struct SceneVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec4 color;
};

// Appends the item's triangles in world space, with the mesh's own normals
// turned into the world, or flat ones for a mesh without normals (so one that
// shares its vertices between faces still shows its edges). A triangle with an
// index past the positions, or with no area, is skipped: a bad mesh draws the
// rest.
void append_triangles(const DrawItem& item, std::vector<SceneVertex>& out);

// The ground, `half_size` metres each way on y = 0: a plane of two triangles,
// and lines every metre to draw over it.
std::vector<SceneVertex> ground_plane(int half_size);
std::vector<SceneVertex> ground_grid(int half_size);

}  // namespace curb
