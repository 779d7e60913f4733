#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/kits/car_motion.h"

namespace curb {

// A car the player drives. Every fixed step it reads throttle, brake and
// steering from the control state, but only while the vehicle controller's
// driving flag is set; with the flag cleared it gets no input and rolls to a
// stop, unless its rigid body is kinematic too, which parks it where it is. Its
// motion sits behind CarMotion: on raycast wheels when its object has
// a dynamic rigid body in the physics world, otherwise a kinematic bicycle model
// that moves the transform itself.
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
  // Front wheel angle at full lock standing still, in degrees. Below 1,
  // `top_speed_steer` makes it fall in step with the speed to that share of it
  // at the top speed, so the same hold of the wheel that turns a corner slowly
  // does not spin the car fast.
  float max_steer = 30.0f;
  float top_speed_steer = 1.0f;
  float wheelbase = 2.6f;
  // The wheels of a car on physics, in units; the defaults suit a box of about
  // 2 × 1.4 × 4.2 with its pivot in the middle. The suspension's rest length
  // runs from the pivot's height down to the wheel's hub.
  float wheel_radius = 0.4f;
  float suspension_rest_length = 0.8f;
  float half_track = 0.85f;

  // What the car was asked this step (zero while driving is off).
  const CarCommand& command() const { return command_; }
  // Signed speed along the car's forward axis.
  float speed() const;
  // On wheels, the body's own velocity, sliding and falling included.
  glm::vec3 velocity() const;

  void on_physics_step() override;

 private:
  CarCommand read_command() const;
  CarTuning tuning() const;
  // The front wheels' angle at full lock at the car's speed now.
  float steer_degrees() const;
  void fit_motion();

  CarCommand command_;
  std::unique_ptr<CarMotion> motion_;
  bool on_wheels_ = false;
};

}  // namespace curb
