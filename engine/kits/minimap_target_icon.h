#pragma once

#include "engine/core/runtime.h"
#include "engine/kits/minimap_icon.h"

namespace curb {

// The minimap's one shared target icon: the mark of the current destination,
// which the mission code re-points as the level goes on. One per level scene.
class MinimapTargetIcon : public MinimapIcon {
 public:
  static constexpr const char* kTypeName = "MinimapTargetIcon";

  // The running scene's target icon, hidden or not; a Fault when it has none.
  static MinimapTargetIcon& of(Runtime& runtime);
};

}  // namespace curb
