#pragma once

#include "engine/kits/car_motion.h"

namespace curb {

// A bicycle model that moves the car's transform directly: the speed follows
// throttle, brake and rolling drag; the heading turns by speed × tan(steer
// angle) / wheelbase. No collisions: a stand-in until the car rides on physics.
class KinematicCarMotion : public CarMotion {
 public:
  void step(SceneObject& car, const CarCommand& command, const CarTuning& tuning,
            float seconds) override;
  float speed() const override { return speed_; }

 private:
  float speed_ = 0;
};

}  // namespace curb
