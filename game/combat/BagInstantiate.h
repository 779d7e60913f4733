#pragma once

#include "engine/core/component.h"
#include "engine/core/instance_ref.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/kits/minimap_icon.h"

namespace game {

// The bags of a level, hidden until kills reveal them, and the minimap icon
// that points at the one to fetch next. The player's fight rules read and
// change it; it has no behaviour of its own.
class BagInstantiate : public curb::Component {
 public:
  static constexpr const char* kTypeName = "BagInstantiate";

  // The running level's bag set; set when its object is created, never cleared.
  static inline curb::InstanceRef<BagInstantiate> instance;

  curb::Ref<curb::SceneObject> Bag;
  curb::Ref<curb::SceneObject> Bag2;
  curb::Ref<curb::SceneObject> Bag3;
  curb::Ref<curb::MinimapIcon> MMIcon;
  // Bags picked up or dropped off so far.
  int index = 0;

  void on_created() override;
};

}  // namespace game
