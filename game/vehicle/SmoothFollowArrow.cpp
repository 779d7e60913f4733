/*
 * Picks the first list entry at start and passes the current target to follow_step in the late
 * frame pass.
 */
#include "game/vehicle/SmoothFollowArrow.h"

#include "engine/core/runtime.h"
#include "game/vehicle/follow_step.h"

namespace game {

void SmoothFollowArrow::on_started() {
  SwitchTarget(1);
}

void SmoothFollowArrow::on_late_frame() {
  if (!target) return;
  follow_step(object(), *target, {distance, height, heightDamping, rotationDamping},
              runtime().time().delta());
}

void SmoothFollowArrow::SwitchTarget(int id) {
  // Checked before the cast below, where an id of 0 would wrap to a huge index.
  if (id < 1 || id > static_cast<int>(cameraTargets.size())) return;
  CameraTarget = cameraTargets[static_cast<std::size_t>(id - 1)];
  target = CameraTarget;
}

}  // namespace game
