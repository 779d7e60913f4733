#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/frustum.h"
#include "engine/render/scene_batch.h"

namespace curb {

// What the draw order needs to know of a mesh's triangles in its own space,
// worked out once when they go to the graphics card.
struct MeshExtent {
  glm::vec3 low{0};  // the box around the triangles
  glm::vec3 high{0};
  Sphere sphere;
  // Every edge is shared by exactly two triangles wound the same way round,
  // facing out: seen from outside, the inside faces are always hidden.
  bool closed = false;
  // Its top is one level face over the whole of its box: a slab's, a box's.
  bool level_top = false;
};
MeshExtent extent_of(const std::vector<SceneVertex>& triangles);

// One mesh the scene would draw: where it is and what it covers.
struct Placement {
  glm::mat4 model{1};
  const MeshExtent* extent = nullptr;
};

// How one seen mesh is drawn: `placement` indexes the input. A closed mesh
// the eye is well outside of is drawn with its inside faces skipped, and which
// way round its outside faces go on the screen follows the view's and the
// model's handedness.
struct OpaqueDraw {
  std::size_t placement = 0;
  bool skip_inside = false;
  bool outside_clockwise = false;
};

// The meshes the camera sees, in the order that shades the fewest hidden
// pixels. What lies wholly outside the view, or wholly past `farthest` metres
// from the eye (lost in the haze), is left out. Upright things come first,
// nearest first; then what lies flat below the eye (ground, roads, pavements,
// markings), highest first: a kerb hides the road at its foot, the road the
// ground under it, and none of them hides what stands on them.
std::vector<OpaqueDraw> opaque_draws(std::span<const Placement> placements,
                                     const glm::mat4& view_projection, glm::vec3 eye,
                                     float farthest);

// Whether the top of one of the meshes, level at or above y = 0 and below the
// eye, covers the ground's square of `half` metres each way around `centre`
// (on y = 0): every look from the eye at that ground meets the top first, so
// the ground need not be drawn. The eye stands over the square.
bool ground_hidden(std::span<const Placement> placements, glm::vec3 eye, glm::vec2 centre,
                   float half);

}  // namespace curb
