/*
 * Keeps a body's velocity in Bullet while it has a slot and in the component otherwise, and enters
 * or leaves the world as it is shown or hidden.
 */
#include "engine/physics/rigid_body.h"

#include "engine/core/runtime.h"
#include "engine/physics/attachment.h"
#include "engine/physics/bullet_convert.h"

namespace curb {

glm::vec3 RigidBody::velocity() const {
  return slot_ ? to_glm(slot_->rigid->getLinearVelocity()) : velocity_;
}

void RigidBody::set_velocity(glm::vec3 velocity) {
  if (is_kinematic) return;
  if (!slot_) {
    velocity_ = velocity;
    return;
  }
  slot_->rigid->setLinearVelocity(to_bt(velocity));
  // A sleeping body is not integrated, so the new velocity alone would not move it.
  slot_->rigid->activate(true);
}

void RigidBody::on_shown() {
  add_body(PhysicsAccess::state(physics(runtime())), *this);
}

void RigidBody::on_hidden() {
  if (!slot_) return;
  remove_body(PhysicsAccess::state(physics(runtime())), *this);
}

}  // namespace curb
