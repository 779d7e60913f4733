#pragma once

namespace curb {

class SceneObject;

// What the driver asks of the car this step, each within its axis' range.
struct CarCommand {
  float throttle = 0;
  float brake = 0;
  float steering = 0;
};

// A car's handling, from its scene values.
struct CarTuning {
  float max_speed = 0;
  float reverse_speed = 0;
  float acceleration = 0;
  float braking = 0;
  float rolling_drag = 0;
  float max_steer_degrees = 0;
  float wheelbase = 0;
  // The wheels of a car on physics.
  float wheel_radius = 0;
  float suspension_rest_length = 0;
  float half_track = 0;
};

// How a drivable car turns commands into motion, one fixed step at a time. The
// seam between the car's controls and whatever moves the body.
class CarMotion {
 public:
  virtual ~CarMotion() = default;
  virtual void step(SceneObject& car, const CarCommand& command, const CarTuning& tuning,
                    float seconds) = 0;
  // Signed speed along the car's forward axis, units per second.
  virtual float speed() const = 0;
};

}  // namespace curb
