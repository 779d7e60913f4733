#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/kits/minimap.h"

namespace curb {

// A mark on the minimap for one object. It draws `target` (its own object
// without one) through its drawn element, an object made under the scene's
// Minimap, or under the icon itself in a scene without a map. The element shows
// while the icon is shown and active; game code may also show or hide the
// element directly.
class MinimapIcon : public Component {
 public:
  static constexpr const char* kTypeName = "MinimapIcon";

  Ref<SceneObject> target;
  bool shown = true;

  void show();
  void hide();
  // The drawn element, made on first use (an icon hidden since the scene loaded
  // has not made it yet).
  SceneObject& element();

  void on_created() override;
  void on_shown() override;
  void on_hidden() override;
  void on_late_frame() override;
  void on_destroyed() override;

 private:
  // Shows or hides the element if it was made.
  void show_element(bool visible);

  Ref<SceneObject> element_;
  Ref<Minimap> map_;
};

}  // namespace curb
