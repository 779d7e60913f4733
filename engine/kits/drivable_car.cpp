#include "engine/kits/drivable_car.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/kits/car_axes.h"
#include "engine/kits/kinematic_car_motion.h"
#include "engine/kits/raycast_car_motion.h"
#include "engine/kits/vehicle_controller.h"
#include "engine/physics/rigid_body.h"

namespace curb {

DrivableCar::DrivableCar() : motion_(std::make_unique<KinematicCarMotion>()) {}

DrivableCar::~DrivableCar() = default;

float DrivableCar::speed() const {
  return motion_->speed();
}

glm::vec3 DrivableCar::velocity() const {
  const RigidBody* body = object().get<RigidBody>();
  if (on_wheels_ && body) return body->velocity();
  return object().forward() * speed();
}

void DrivableCar::on_physics_step() {
  const bool driving = vehicle_controller(runtime()).driving();
  command_ = driving ? read_command() : CarCommand{};
  fit_motion();
  // Driving off and the body made kinematic is how the game parks a car: it
  // stands at once instead of rolling on.
  const RigidBody* body = object().get<RigidBody>();
  if (!driving && body && body->is_kinematic) {
    motion_ = std::make_unique<KinematicCarMotion>();
    return;
  }
  motion_->step(object(), command_, tuning(), runtime().time().delta());
}

// Checked every step, since a body can come, go or turn kinematic in play. With
// no dynamic body in the physics world (a scene without physics, a car parked
// kinematic for a cut scene, the kits' own tests) the kinematic model drives.
void DrivableCar::fit_motion() {
  const bool on_wheels = RaycastCarMotion::fits(object());
  if (on_wheels == on_wheels_) return;
  on_wheels_ = on_wheels;
  if (on_wheels) {
    motion_ = std::make_unique<RaycastCarMotion>();
  } else {
    motion_ = std::make_unique<KinematicCarMotion>();
  }
}

CarCommand DrivableCar::read_command() const {
  const InputState& input = runtime().input();
  return CarCommand{std::clamp(input.axis(kThrottleAxis), -1.0f, 1.0f),
                    std::clamp(input.axis(kBrakeAxis), 0.0f, 1.0f),
                    std::clamp(input.axis(kSteeringAxis), -1.0f, 1.0f)};
}

CarTuning DrivableCar::tuning() const {
  return CarTuning{
      max_speed, reverse_speed, acceleration,           braking,   rolling_drag, steer_degrees(),
      wheelbase, wheel_radius,  suspension_rest_length, half_track};
}

float DrivableCar::steer_degrees() const {
  if (max_speed <= 0) return max_steer;
  const float pace = std::clamp(std::abs(speed()) / max_speed, 0.0f, 1.0f);
  return max_steer * glm::mix(1.0f, top_speed_steer, pace);
}

}  // namespace curb
