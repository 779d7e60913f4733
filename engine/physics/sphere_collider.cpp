/*
 * Builds a Bullet sphere scaled by magnitude: radius 0.5 under scale (1, -3, 2) gives 1.5.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>

#include "engine/physics/collider_shape.h"

namespace curb {

ColliderShape SphereCollider::make_shape(glm::vec3 scale, bool) const {
  const glm::vec3 s = glm::abs(scale);
  ColliderShape out;
  out.shape = std::make_unique<btSphereShape>(radius * std::max({s.x, s.y, s.z}));
  return out;
}

}  // namespace curb
