/*
 * Passes the movement of scene objects on to the physics slots of their colliders and bodies.
 * mark_moved() takes the list of moved objects, and mark_below() walks down from each, since a
 * child is carried along by its parent.
 */
#include "engine/physics/moved_marks.h"

#include "engine/core/moved_objects.h"
#include "engine/core/scene_object.h"
#include "engine/physics/world_state.h"

namespace curb {
namespace {

void mark_slots(WorldState& w, const SceneObject& object) {
  for (const auto& c : object.components()) {
    if (auto* collider = component_cast<Collider>(c.get())) {
      // A component without a slot is passed over: there is nothing to mark.
      if (ColliderSlot* s = PhysicsAccess::slot(*collider)) note_moved(w, *s);
    } else if (auto* body = component_cast<RigidBody>(c.get())) {
      if (BodySlot* b = PhysicsAccess::slot(*body)) b->moved = true;
    }
  }
}

// Only down branches that hold something watched.
void mark_below(WorldState& w, const SceneObject& object) {
  mark_slots(w, object);
  for (const SceneObject* child : object.children()) {
    if (child->watched_below() != 0) mark_below(w, *child);
  }
}

}  // namespace

void mark_moved(WorldState& w, MovedObjects& moved) {
  for (const SceneObject* object : moved.take()) {
    if (object->watched_below() != 0) mark_below(w, *object);
  }
}

}  // namespace curb
