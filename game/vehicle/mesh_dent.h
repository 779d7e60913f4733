#pragma once

#include <span>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {

// One dent of one mesh: every vertex within the range of `origin` is pushed by
// up to `max_move` world units, falling off with the squared distance.
struct Dent {
  glm::vec3 origin{0};
  float force = 0;            // 0..1
  float sqr_range = 0;        // the dent radius squared
  float max_move = 1;         // displacement at full force at the origin
  float direction_blend = 0;  // 0: away from the origin, 1: towards the owner's centre
  // The car body that owns the dent: its scale and rotation apply to every mesh.
  glm::vec3 owner_position{0};
  glm::vec3 owner_scale{1};
  glm::quat owner_rotation{1, 0, 0, 0};
  // The object carrying this mesh.
  glm::vec3 mesh_position{0};
  glm::quat mesh_rotation{1, 0, 0, 0};
};

// Moves the vertices (in the mesh's local space) in place.
void apply_dent(std::span<glm::vec3> vertices, const Dent& dent);

}  // namespace game
