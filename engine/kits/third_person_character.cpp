/*
 * The velocity is stored before the stillness check, so a stop is recorded while the object keeps
 * its last facing.
 */
#include "engine/kits/third_person_character.h"

#include "engine/core/math.h"
#include "engine/core/scene_object.h"

namespace curb {

namespace {

constexpr float kStill = 1e-4f;

}  // namespace

void ThirdPersonCharacter::move(glm::vec3 velocity) {
  if (!enabled()) return;
  velocity_ = velocity;
  const glm::vec3 ground(velocity.x, 0.0f, velocity.z);
  if (glm::length(ground) < kStill) return;
  object().set_rotation(look_rotation(ground));
}

bool ThirdPersonCharacter::moving() const {
  // Vertical speed counts, so a straight fall is moving without ever turning the object.
  return glm::length(velocity_) >= kStill;
}

}  // namespace curb
