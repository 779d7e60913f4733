/*
 * Looks up a body's slot and hands out its Bullet side, or nulls when it has none.
 */
#include "engine/physics/bullet_access.h"

#include "engine/core/runtime.h"
#include "engine/physics/world_state.h"

namespace curb {

BulletBody bullet_body(RigidBody& body) {
  BodySlot* slot = PhysicsAccess::slot(body);
  if (!slot) return {};
  return {slot->rigid.get(), &PhysicsAccess::state(physics(body.runtime())).world,
          slot->centre_of_mass};
}

}  // namespace curb
