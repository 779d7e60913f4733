#include "engine/physics/box_collider.h"

#include <algorithm>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider_shape.h"

namespace curb {
namespace {

// Bullet handles no box thinner than this well.
constexpr float kThinnest = 1e-3f;

}  // namespace

ColliderShape BoxCollider::make_shape(glm::vec3 scale, bool) const {
  const glm::vec3 half = glm::max(glm::abs(size.get() * scale) * 0.5f, glm::vec3(kThinnest));
  auto box = std::make_unique<btBoxShape>(to_bt(half));
  // Bullet keeps its collision margin inside the box; a thin box (a floor
  // slab) needs a thinner one.
  box->setMargin(std::min(box->getMargin(), std::min({half.x, half.y, half.z}) * 0.5f));
  ColliderShape out;
  out.shape = std::move(box);
  return out;
}

}  // namespace curb
