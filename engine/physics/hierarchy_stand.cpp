#include "engine/physics/hierarchy_stand.h"

#include "engine/core/scene_object.h"

namespace curb {

void HierarchyStand::note(const SceneObject& object) {
  noted_ = true;
  version_ = object.world_version();
}

bool HierarchyStand::same(const SceneObject& object) const {
  // Nothing noted matches nothing.
  return noted_ && object.world_version() == version_;
}

}  // namespace curb
