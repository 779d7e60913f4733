#pragma once

#include "engine/core/component.h"

namespace game {

// Fits a sprite laid out for an 800 × 480 screen to the screen's aspect: its
// horizontal scale and place are stretched by the screen's width-to-height
// ratio against 800 / 480. Also holds the screen in landscape.
class Multires : public curb::Component {
 public:
  static constexpr const char* kTypeName = "Multires";
  static constexpr float kDesignWidth = 800.0f;
  static constexpr float kDesignHeight = 480.0f;

  void on_started() override;
};

}  // namespace game
