/*
 * Switches a whole object tree between physics and animation: `is_kinematic` takes the inverse of
 * `active`, collider enablement takes `active` itself.
 */
#include "engine/anim/ragdoll.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace curb {

void switch_ragdoll(SceneObject& root, bool active) {
  for (auto* body : root.get_all_in_children<RigidBody>(true)) body->is_kinematic = !active;
  for (auto* collider : root.get_all_in_children<Collider>(true)) collider->set_enabled(active);
}

}  // namespace curb
