/*
 * Decides whether a widget may take input by walking from its object up to the root; the first
 * enabled panel group that is not interactable settles it.
 */
#include "engine/ui/tappable.h"

#include "engine/core/scene_object.h"
#include "engine/ui/panel_group.h"

namespace curb {

bool Tappable::interactable_in_hierarchy() const {
  if (!interactable) return false;
  for (const SceneObject* o = &object(); o; o = o->parent()) {
    // Looks at all components, so a second group on one object counts too.
    for (const auto& c : o->components()) {
      const auto* group = dynamic_cast<const PanelGroup*>(c.get());
      if (group && group->enabled() && !group->interactable) return false;
    }
  }
  return true;
}

}  // namespace curb
