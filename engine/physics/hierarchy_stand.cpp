/*
 * Records the transform versions of an object and its parents with note, so that same can later
 * tell whether that chain has changed.
 */
#include "engine/physics/hierarchy_stand.h"

#include "engine/core/scene_object.h"

namespace curb {

void HierarchyStand::note(const SceneObject& object) {
  depth_ = 0;
  far_.clear();
  for (const SceneObject* o = &object; o; o = o->parent()) {
    if (depth_ < kInline) {
      near_[depth_] = o->transform_version();
    } else {
      far_.push_back(o->transform_version());
    }
    ++depth_;
  }
}

bool HierarchyStand::same(const SceneObject& object) const {
  // Nothing noted matches nothing.
  if (depth_ == 0) return false;
  const SceneObject* o = &object;
  for (std::size_t i = 0; i < depth_; ++i, o = o->parent()) {
    const std::uint32_t version = i < kInline ? near_[i] : far_[i - kInline];
    if (!o || o->transform_version() != version) return false;
  }
  // The chain must also end here: three levels noted no longer match once the topmost gains a
  // parent.
  return !o;
}

}  // namespace curb
