/*
 * Works out the new speed from the command, moves the car along its present heading, then turns
 * it. The speed is the only state kept between steps, so a fresh instance starts from rest.
 */
#include "engine/kits/kinematic_car_motion.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/fault.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"

namespace curb {

namespace {

float next_speed(float speed, const CarCommand& c, const CarTuning& t, float seconds) {
  // The brake slows a car rolling forward; once stopped, holding it reverses.
  if (c.brake > 0 && speed > 0) return std::max(0.0f, speed - c.brake * t.braking * seconds);
  const float drive = c.throttle - c.brake;
  // Coasting, or throttle and brake cancelling out once the car no longer rolls forward.
  if (drive == 0) return move_towards(speed, 0.0f, t.rolling_drag * seconds);
  // The brake counts as reverse drive here: from rest, with brake 1, acceleration 8 and a step of
  // 0.02 s, the speed becomes -0.16.
  return std::clamp(speed + drive * t.acceleration * seconds, -t.reverse_speed, t.max_speed);
}

}  // namespace

void KinematicCarMotion::step(SceneObject& car, const CarCommand& command, const CarTuning& tuning,
                              float seconds) {
  if (tuning.wheelbase <= 0) throw Fault("a car's wheelbase must be above 0");
  speed_ = next_speed(speed_, command, tuning, seconds);
  const float steer = glm::radians(command.steering * tuning.max_steer_degrees);
  // In radians per second, and signed by the speed, so a standing car does not turn and a
  // reversing one turns the other way. At speed 10, 30 degrees and wheelbase 2.6 it is about 2.2.
  const float yaw_rate = speed_ * std::tan(steer) / tuning.wheelbase;
  car.translate(car.forward() * speed_ * seconds, Space::World);
  car.rotate({0, 1, 0}, glm::degrees(yaw_rate * seconds), Space::World);
}

}  // namespace curb
