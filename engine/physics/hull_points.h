#pragma once

#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace curb {

// A simplified hull for a mesh of many vertices: the farthest vertex in each of
// 26 directions (through a cube's faces, edges and corners), scaled by
// `scale`, each place once. Its cost grows with the vertices but not its
// size, so building the hull from it costs the same for any mesh. That hull
// lies inside the mesh's exact hull and touches it at those vertices: a box
// keeps its corners, a dented body its dents wherever they reach the outline.
std::vector<glm::vec3> hull_points(std::span<const glm::vec3> vertices, glm::vec3 scale);

// Moves every point towards the middle of their bounds by `by` along each
// axis, or by `most_share` of the bounds' smallest half-size when that is less,
// never past the middle. Returns how far they moved: 0 for flat points, which
// stay as they are. A box shrinks by exactly that on every face.
float shrink_towards_middle(std::vector<glm::vec3>& points, float by, float most_share);

}  // namespace curb
