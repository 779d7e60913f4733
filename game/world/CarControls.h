#pragma once

#include "engine/core/component.h"

namespace game {

// On the player's car: the parking spot stops it dead and takes the driving
// away; an enemy zone stops it a tenth of a second later.
class CarControls : public curb::Component {
 public:
  static constexpr const char* kTypeName = "CarControls";
  static constexpr double kStopAgainSeconds = 0.1;

  void on_trigger_enter(const curb::Contact& contact) override;

  curb::Routine waitforstop();
};

}  // namespace game
