#pragma once

#include "engine/core/component.h"
#include "engine/core/instance_ref.h"
#include "engine/core/ref.h"
#include "engine/kits/minimap_icon.h"

namespace game {

// Takes a mark off the minimap when a scene binding asks.
class DestroyMinMap : public curb::Component {
 public:
  static constexpr const char* kTypeName = "DestroyMinMap";

  // Set when its object is created, never cleared.
  static inline curb::InstanceRef<DestroyMinMap> instance;

  curb::Ref<curb::MinimapIcon> MMIcon;
  // The icon's drawn element on the minimap, taken at start.
  curb::Ref<curb::SceneObject> item;

  void on_created() override;
  void on_started() override;
  void Hide();
};

}  // namespace game
