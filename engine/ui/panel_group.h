#pragma once

#include "engine/core/component.h"
#include "engine/scene/schema.h"

namespace curb {

// A panel's shared settings for everything on its object and below it: the
// opacity it is drawn with, and whether its buttons and toggles take taps.
// A blocking panel also catches taps inside its own rect, so nothing drawn
// behind it (earlier in scene order) takes them: a loading overlay over a menu.
class PanelGroup : public Component {
 public:
  static constexpr const char* kTypeName = "PanelGroup";
  bool interactable = true;
  bool blocks = false;

  // Opacity, 0 (invisible) to 1 (opaque).
  float alpha() const;
  void set_alpha(float alpha);

 private:
  friend void register_ui_schemas(SchemaRegistry& registry);
  float alpha_ = 1;
};

}  // namespace curb
