#include "engine/kits/drivable_car.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/kits/car_axes.h"
#include "engine/kits/kinematic_car_motion.h"
#include "engine/kits/vehicle_controller.h"

namespace curb {

DrivableCar::DrivableCar() : motion_(std::make_unique<KinematicCarMotion>()) {}

DrivableCar::~DrivableCar() = default;

float DrivableCar::speed() const {
  return motion_->speed();
}

glm::vec3 DrivableCar::velocity() const {
  return object().forward() * speed();
}

void DrivableCar::on_physics_step() {
  command_ = vehicle_controller(runtime()).driving() ? read_command() : CarCommand{};
  motion_->step(object(), command_, tuning(), runtime().time().delta());
}

CarCommand DrivableCar::read_command() const {
  const InputState& input = runtime().input();
  return CarCommand{std::clamp(input.axis(kThrottleAxis), -1.0f, 1.0f),
                    std::clamp(input.axis(kBrakeAxis), 0.0f, 1.0f),
                    std::clamp(input.axis(kSteeringAxis), -1.0f, 1.0f)};
}

CarTuning DrivableCar::tuning() const {
  return CarTuning{max_speed,    reverse_speed, acceleration, braking,
                   rolling_drag, max_steer,     wheelbase};
}

}  // namespace curb
