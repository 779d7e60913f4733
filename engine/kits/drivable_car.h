#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/kits/car_motion.h"

namespace curb {

// A car the player drives. Every fixed step it reads throttle, brake and
// steering from the control state, but only while the vehicle controller's
// driving flag is set; with the flag cleared it gets no input and rolls to a
// stop. Its motion sits behind CarMotion: for now a kinematic bicycle model.
class DrivableCar : public Component {
 public:
  static constexpr const char* kTypeName = "DrivableCar";

  DrivableCar();
  ~DrivableCar() override;

  // Units per second.
  float max_speed = 25.0f;
  float reverse_speed = 8.0f;
  // Units per second, per second.
  float acceleration = 8.0f;
  float braking = 20.0f;
  float rolling_drag = 2.0f;
  // Front wheel angle at full lock, in degrees.
  float max_steer = 30.0f;
  float wheelbase = 2.6f;

  // What the car was asked this step (zero while driving is off).
  const CarCommand& command() const { return command_; }
  // Signed speed along the car's forward axis.
  float speed() const;
  glm::vec3 velocity() const;

  void on_physics_step() override;

 private:
  CarCommand read_command() const;
  CarTuning tuning() const;

  CarCommand command_;
  std::unique_ptr<CarMotion> motion_;
};

}  // namespace curb
