/*
 * Looks its target up once at start, then turns towards it each frame.
 */
#include "game/vehicle/FollowTarget.h"

#include "engine/core/runtime.h"

namespace game {

void FollowTarget::on_started() {
  target = runtime().find_with_tag("EndPoint");
}

void FollowTarget::on_frame() {
  if (!target) return;
  object().look_at(target->position());
}

}  // namespace game
