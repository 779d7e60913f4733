/*
 * Fells a pedestrian when something tagged Vehicle strikes him fast enough: his walking parts go,
 * the ragdoll takes over, a cry plays and the object is removed after a delay.
 */
#include "game/combat/HitEnemy.h"

#include "engine/anim/ragdoll.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/combat/ragdoll_switch.h"

namespace game {

namespace {

// The speed of the body the hitting collider moves with; 0 for a static one.
float hitting_speed(const curb::Contact& contact) {
  // An empty reference or another type of component counts as speed 0, so such a contact never
  // fells him.
  auto* collider = dynamic_cast<curb::Collider*>(contact.other_collider.get_if());
  if (!collider) return 0.0f;
  const curb::RigidBody* body = collider->attached_body();
  return body ? glm::length(body->velocity()) : 0.0f;
}

}  // namespace

void HitEnemy::on_started() {
  agent = object().get_in_children<curb::NavAgent>(true);
}

void HitEnemy::on_collision_enter(const curb::Contact& contact) {
  if (!contact.other || !contact.other->compare_tag("Vehicle")) return;
  // Exactly 10 leaves him standing, and his own speed is not counted.
  if (hitting_speed(contact) <= kFatalSpeed) return;
  fall_as_ragdoll(object());
  runtime().destroy(*agent);
  DisableRagdoll(true);
  play_death_cry(object(), deathSoundClips);
  runtime().destroy(object(), kGoneSeconds);
}

void HitEnemy::DisableRagdoll(bool active) {
  curb::switch_ragdoll(*playerRoot, active);
}

}  // namespace game
