#pragma once

#include "engine/core/component.h"

namespace game {

// The ad test screen: two columns of large immediate-mode buttons, one for
// every operation of the ad service, drawn over whatever the scene shows.
// No fields, no state.
class DemoScene : public curb::Component {
 public:
  static constexpr const char* kTypeName = "DemoScene";

  void on_gui() override;
  // Only requests a bottom-left medium rectangle, despite its name; no button
  // calls it, a control may be bound to it.
  void ShowRectangleAd();
};

}  // namespace game
