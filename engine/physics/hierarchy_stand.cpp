#include "engine/physics/hierarchy_stand.h"

#include "engine/core/scene_object.h"

namespace curb {

void HierarchyStand::note(const SceneObject& object) {
  chain_.clear();
  for (const SceneObject* o = &object; o; o = o->parent()) {
    chain_.push_back({o->local_position(), o->local_rotation(), o->local_scale()});
  }
}

bool HierarchyStand::same(const SceneObject& object) const {
  // Nothing noted matches nothing.
  if (chain_.empty()) return false;
  const SceneObject* o = &object;
  for (const Local& l : chain_) {
    if (!o || o->local_position() != l.position || o->local_rotation() != l.rotation ||
        o->local_scale() != l.scale) {
      return false;
    }
    o = o->parent();
  }
  return !o;
}

}  // namespace curb
