#include "engine/physics/capsule_collider.h"

#include <algorithm>

#include "engine/physics/collider_shape.h"

namespace curb {

ColliderShape CapsuleCollider::make_shape(glm::vec3 scale, bool) const {
  const glm::vec3 s = glm::abs(scale);
  const float r = radius * std::max(s.x, s.z);
  // Bullet measures only the straight part between the caps.
  const float straight = std::max(height * s.y - 2 * r, 0.0f);
  ColliderShape out;
  out.shape = std::make_unique<btCapsuleShape>(r, straight);
  return out;
}

}  // namespace curb
