/*
 * Clears is_kinematic on an entering football and on a rigid body found among its children, so
 * that physics moves them.
 */
#include "game/world/items.h"

#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"

namespace game {

void items::on_trigger_enter(const curb::Contact& contact) {
  curb::SceneObject& ball = *contact.other;
  if (!ball.compare_tag("football")) return;
  ball.require<curb::RigidBody>().is_kinematic = false;
  if (auto* below = ball.get_in_children<curb::RigidBody>(true)) below->is_kinematic = false;
}

}  // namespace game
