#include "game/world/SnatchedCar.h"

#include "engine/core/runtime.h"
#include "engine/kits/vehicle_controller.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "game/combat/EnemyController.h"
#include "game/combat/Fight.h"
#include "game/mission/GameManager.h"

namespace game {

void SnatchedCar::on_trigger_enter(const curb::Contact& contact) {
  curb::SceneObject& other = *contact.other;
  if (!other.compare_tag("dealingpoint")) return;
  curb::vehicle_controller(runtime()).set_driving(false);
  runtime().log("enter");
  object().require<curb::RigidBody>().is_kinematic = true;
  // The point takes one delivery.
  other.require<curb::BoxCollider>().set_enabled(false);
  start_routine(waitforstop());
}

void SnatchedCar::on_collision_enter(const curb::Contact& contact) {
  if (!contact.other || !contact.other->compare_tag("Enemy")) return;
  run_down(*contact.other);
}

// The car's own speed counts, not how fast the two met.
void SnatchedCar::run_down(curb::SceneObject& enemy) {
  if (glm::length(object().require<curb::RigidBody>().velocity()) <= kRunDownSpeed) return;
  // Tagged first: the player's kicks and this car leave it alone from now on.
  enemy.set_tag("dead");
  enemy.require<EnemyController>().DestroyFunction();
  Fight& fight = GameManager::instance->LoadedCharacter->require<Fight>();
  ++fight.noenemiesdead;
  start_routine(fight.waitfordeath());
}

curb::Routine SnatchedCar::waitforstop() {
  co_await curb::wait_real_seconds(kStopAgainSeconds);
  object().require<curb::RigidBody>().is_kinematic = true;
}

}  // namespace game
