#include "game/vehicle/mesh_dent.h"

#include <algorithm>

#include "engine/core/math.h"

namespace game {

namespace {

// Below this squared length the blended push direction has no direction.
constexpr float kNoDirection = 1e-12f;

}  // namespace

void apply_dent(std::span<glm::vec3> vertices, const Dent& dent) {
  if (dent.sqr_range <= 0) return;
  // The vertex's world place is mesh position + mesh rotation (vertex × owner
  // scale): fold rotation and scale into one matrix once per mesh.
  glm::mat3 to_world = glm::mat3_cast(dent.mesh_rotation);
  to_world[0] *= dent.owner_scale.x;
  to_world[1] *= dent.owner_scale.y;
  to_world[2] *= dent.owner_scale.z;
  const glm::mat3 to_owner_local = glm::mat3_cast(glm::inverse(dent.owner_rotation));
  const float blend = std::clamp(dent.direction_blend, 0.0f, 1.0f);
  const float force = std::clamp(dent.force, 0.0f, 1.0f);

  for (glm::vec3& p : vertices) {
    const glm::vec3 w = dent.mesh_position + to_world * p;
    const glm::vec3 d = w - dent.origin;
    const float sqr = glm::dot(d, d);
    if (!(sqr < dent.sqr_range)) continue;
    glm::vec3 h = dent.owner_position - w;
    h.y = 0;
    const glm::vec3 blended = curb::slerp_direction(d, h, blend);
    const float blended_sqr = glm::dot(blended, blended);
    if (blended_sqr < kNoDirection) continue;
    const float falloff = std::clamp(sqr / dent.sqr_range, 0.0f, 1.0f);
    const float amount = dent.max_move * (force * (1 - falloff));
    p += to_owner_local * (blended / std::sqrt(blended_sqr) * amount);
  }
}

}  // namespace game
