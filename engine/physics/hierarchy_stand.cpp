#include "engine/physics/hierarchy_stand.h"

#include "engine/core/scene_object.h"

namespace curb {

void HierarchyStand::note(const SceneObject& object) {
  versions_.clear();
  for (const SceneObject* o = &object; o; o = o->parent())
    versions_.push_back(o->transform_version());
}

bool HierarchyStand::same(const SceneObject& object) const {
  // Nothing noted matches nothing.
  if (versions_.empty()) return false;
  const SceneObject* o = &object;
  for (std::uint32_t version : versions_) {
    if (!o || o->transform_version() != version) return false;
    o = o->parent();
  }
  return !o;
}

}  // namespace curb
