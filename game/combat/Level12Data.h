#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/instance_ref.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/kits/minimap_icon.h"

namespace game {

// The dealing points that kills lead to one after another, hidden at start,
// and the icon that points at the current one. The player's kill routine reads
// and raises it; it has no behaviour of its own.
class Level12Data : public curb::Component {
 public:
  static constexpr const char* kTypeName = "Level12Data";

  // The running level's dealing points; set when its object is created, never cleared.
  static inline curb::InstanceRef<Level12Data> instance;

  // Position of the next dealing point to reveal.
  int index = 0;
  std::vector<curb::Ref<curb::SceneObject>> DealingPoints;
  curb::Ref<curb::MinimapIcon> mmicon;

  void on_created() override;
};

}  // namespace game
