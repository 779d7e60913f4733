/*
 * Puts a collider into the physics world when it is shown and takes it out when hidden.
 */
#include "engine/physics/collider.h"

#include "engine/core/runtime.h"
#include "engine/physics/attachment.h"

namespace curb {

RigidBody* Collider::attached_body() const {
  return slot_ && slot_->body ? slot_->body->body : nullptr;
}

void Collider::on_shown() {
  add_collider(PhysicsAccess::state(physics(runtime())), *this);
}

void Collider::on_hidden() {
  // A collider without a slot has nothing to leave.
  if (!slot_) return;
  remove_collider(PhysicsAccess::state(physics(runtime())), *this);
}

}  // namespace curb
