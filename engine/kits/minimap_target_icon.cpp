/*
 * Searches the scene on every call and keeps no pointer in between, so a caller gets the icon
 * present at that moment.
 */
#include "engine/kits/minimap_target_icon.h"

namespace curb {

MinimapTargetIcon& MinimapTargetIcon::of(Runtime& runtime) {
  if (auto* icon = runtime.find_component<MinimapTargetIcon>(true)) return *icon;
  throw Fault("no minimap target icon in the scene");
}

}  // namespace curb
