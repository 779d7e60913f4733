#pragma once

#include "engine/core/engine_system.h"

namespace curb {

class Runtime;

// The vehicle controller's one global driving flag: drivable cars obey input
// only while it is set. It is set when the game starts and again whenever a
// scene loads, so a level left with the car stopped never starts the next one
// with a car that cannot drive.
class VehicleController : public EngineSystem {
 public:
  bool driving() const { return driving_; }
  void set_driving(bool driving) { driving_ = driving; }

  void scene_unloading() override { driving_ = true; }

 private:
  bool driving_ = true;
};

// The runtime's vehicle controller, made on first use.
VehicleController& vehicle_controller(Runtime& runtime);

}  // namespace curb
