#include "engine/physics/moved_marks.h"

#include "engine/core/moved_objects.h"
#include "engine/core/scene_object.h"
#include "engine/physics/world_state.h"

namespace curb {
namespace {

void mark_slots(const SceneObject& object) {
  for (const auto& c : object.components()) {
    if (auto* collider = component_cast<Collider>(c.get())) {
      if (ColliderSlot* s = PhysicsAccess::slot(*collider)) s->moved = true;
    } else if (auto* body = component_cast<RigidBody>(c.get())) {
      if (BodySlot* b = PhysicsAccess::slot(*body)) b->moved = true;
    }
  }
}

// Only down branches that hold something watched.
void mark_below(const SceneObject& object) {
  mark_slots(object);
  for (const SceneObject* child : object.children()) {
    if (child->watched_below() != 0) mark_below(*child);
  }
}

}  // namespace

void mark_moved(MovedObjects& moved) {
  for (const SceneObject* object : moved.take()) {
    if (object->watched_below() != 0) mark_below(*object);
  }
}

}  // namespace curb
