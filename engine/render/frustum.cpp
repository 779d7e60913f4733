/*
 * Tests spheres against a camera's view volume and carries points, boxes and spheres between
 * spaces for such tests. The planes are taken straight from the combined matrix, so they lie in
 * whatever space that matrix maps from.
 */
#include "engine/render/frustum.h"

#include <algorithm>

namespace curb {

Frustum::Frustum(const glm::mat4& m) {
  // glm indexes by column first, so a row is gathered across the four columns.
  const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  // A point is inside when each of its clip x, y and z lies between -w and w; each sum or
  // difference of rows is one of those six conditions.
  planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
  for (glm::vec4& p : planes_) {
    const float length = glm::length(glm::vec3(p));
    // Unit normals make the dot product in sees() a true distance, comparable with a radius.
    if (length > 0) p /= length;
  }
}

bool Frustum::sees(glm::vec3 centre, float radius) const {
  return std::all_of(planes_.begin(), planes_.end(), [&](const glm::vec4& p) {
    // A centre 2 outside a plane still passes with radius 3, but not with radius 1.
    return glm::dot(glm::vec3(p), centre) + p.w >= -radius;
  });
}

float corner_reach(const glm::mat4& view_projection, glm::vec3 eye, float depth) {
  const glm::mat4 to_world = glm::inverse(view_projection);
  float reach = 0;
  for (const glm::vec2 corner :
       {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
    // The inverse projection leaves a w other than 1, hence the division below.
    const glm::vec4 p = to_world * glm::vec4(corner, depth, 1);
    reach = std::max(reach, glm::distance(eye, glm::vec3(p) / p.w));
  }
  return reach;
}

glm::vec3 box_corner(glm::vec3 low, glm::vec3 high, int i) {
  return {(i & 1) ? high.x : low.x, (i & 2) ? high.y : low.y, (i & 4) ? high.z : low.z};
}

Sphere world_sphere(const Sphere& own, const glm::mat4& model) {
  // Under a scale of 1, 2 and 3 along the axes, a radius of 2 becomes 6, which still covers the
  // stretched shape.
  const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                glm::length(glm::vec3(model[2]))});
  return Sphere{glm::vec3(model * glm::vec4(own.centre, 1)), own.radius * scale};
}

}  // namespace curb
