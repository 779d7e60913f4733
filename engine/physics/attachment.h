#pragma once

#include "engine/physics/world_state.h"

namespace curb {

// Bodies and colliders entering and leaving the world. A collider joins the
// nearest body on its object or above it; a body that arrives later takes over
// the colliders below it, and one that leaves hands them on (to the next body
// up, or they become static).
void add_collider(WorldState& w, Collider& collider);
void remove_collider(WorldState& w, Collider& collider);
// Builds the collider's shape again (a new mesh, a trigger flag turned).
void reattach(WorldState& w, ColliderSlot& slot);
// Whether the collider's fields or scale differ from what its shape was made
// of; its fields are compared only when some setting was `written` since the
// last step.
bool collider_changed(const WorldState& w, ColliderSlot& slot, bool settings_written);

void add_body(WorldState& w, RigidBody& body);
void remove_body(WorldState& w, RigidBody& body);
// Makes the body again from its members and settings, placed at its object.
void rebuild_body(WorldState& w, BodySlot& body);

// Where a collider's own Bullet object goes, from its object's transform;
// nothing happens when that has not moved, unless `force`.
void place_own(WorldState& w, ColliderSlot& slot, bool force);
// Bullet lets a body sleep on what holds it up; when that moves or goes, the
// dynamic sleepers around `object`'s box must notice.
void wake_around(WorldState& w, const btCollisionObject& object);
// Remembers the object's transform as written, to see game code move it later.
void record_written(BodySlot& body);

}  // namespace curb
