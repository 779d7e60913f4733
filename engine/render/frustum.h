#pragma once

#include <array>

#include <glm/glm.hpp>

namespace curb {

// What a camera sees: the six planes of its view volume, from the combined
// view and projection matrix. Things wholly outside are not drawn.
class Frustum {
 public:
  explicit Frustum(const glm::mat4& view_projection);
  // Whether any of the sphere may be seen.
  bool sees(glm::vec3 centre, float radius) const;

 private:
  std::array<glm::vec4, 6> planes_;  // normals pointing inwards, of unit length
};

// How far from the eye the farthest corner of the view's near plane
// (`depth` -1) or far plane (1) lies.
float corner_reach(const glm::mat4& view_projection, glm::vec3 eye, float depth);

// Corner `i` (0 to 7) of the box from `low` to `high`: bit 0 picks x's high
// end, bit 1 y's, bit 2 z's.
glm::vec3 box_corner(glm::vec3 low, glm::vec3 high, int i);

// A sphere around a shape's points in its own space, and the same sphere
// carried into the world by `model` (grown by its largest scale).
struct Sphere {
  glm::vec3 centre{0};
  float radius = 0;
};
Sphere world_sphere(const Sphere& own, const glm::mat4& model);

}  // namespace curb
