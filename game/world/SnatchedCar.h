#pragma once

#include "engine/core/component.h"

namespace game {

// On the car the player steals: the dealing point stops it there, and running
// a fighting enemy down with it faster than 10 units a second kills him and
// counts as a kick kill does.
class SnatchedCar : public curb::Component {
 public:
  static constexpr const char* kTypeName = "SnatchedCar";
  static constexpr float kRunDownSpeed = 10.0f;
  static constexpr double kStopAgainSeconds = 0.1;

  void on_trigger_enter(const curb::Contact& contact) override;
  void on_collision_enter(const curb::Contact& contact) override;

  curb::Routine waitforstop();

 private:
  void run_down(curb::SceneObject& enemy);
};

}  // namespace game
