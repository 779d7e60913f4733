/*
 * Every frame turns the car's speed and last command into a looping engine note and tyre squeal,
 * or stops both loops when the car is not driven. A loop is addressed by clip name plus the
 * object's path, so starting and stopping must use the same pair. Crashes are one-shots played
 * from the collision callback.
 */
#include "engine/kits/car_sound.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/audio/audio_service.h"
#include "engine/core/runtime.h"
#include "engine/kits/car_control_panel.h"
#include "engine/kits/drivable_car.h"
#include "engine/kits/vehicle_controller.h"

namespace curb {
namespace {

// Speed past which a hard turn makes the tyres heard, as a share of top speed.
constexpr float kSquealSpeed = 0.45f;
// Steering past which a turn counts as hard.
constexpr float kSquealSteer = 0.6f;

}  // namespace

bool CarSound::driven() const {
  return vehicle_controller(runtime()).driving() &&
         runtime().find_active<CarControlPanel>() != nullptr;
}

void CarSound::on_frame() {
  if (!driven()) {
    quiet();
    return;
  }
  const DrivableCar& car = object().require<DrivableCar>();
  // The floor of 1 keeps a zero max_speed from dividing by zero.
  const float pace = std::clamp(std::abs(car.speed()) / std::max(car.max_speed, 1.0f), 0.0f, 1.0f);
  const float throttle = std::clamp(std::abs(car.command().throttle), 0.0f, 1.0f);
  AudioService& sound = audio(runtime());
  const std::string path = object().path();
  // Speed carries most of the pitch: at half speed and full throttle the blend is 0.575, so the
  // default pitch is 0.7 + 1.3 * 0.575 = 1.45.
  const float pitch = idle_pitch + (top_pitch - idle_pitch) * (0.85f * pace + 0.15f * throttle);
  const float loudness = engine_volume * (0.55f + 0.3f * throttle + 0.15f * pace);
  if (!sound.loop({engine.name, path, loudness, pitch, SoundKind::Effect})) {
    throw Fault("no sound clip \"" + engine.name + "\"");
  }
  const float steer = std::abs(car.command().steering);
  if (pace < kSquealSpeed || steer < kSquealSteer) {
    sound.stop_loop(tyres.name, path);
    return;
  }
  // Grows from zero at both thresholds, so the squeal fades in.
  const float squeal = tyres_volume * std::min(1.0f, (steer - kSquealSteer) / (1 - kSquealSteer) +
                                                         (pace - kSquealSpeed));
  sound.loop({tyres.name, path, squeal, 0.9f + 0.2f * pace, SoundKind::Effect});
}

void CarSound::on_hidden() {
  quiet();
}

void CarSound::on_collision_enter(const Contact& contact) {
  if (glm::length(contact.relative_velocity) < crash_speed) return;
  // Reaches full volume at three times crash_speed.
  const float hard = std::min(1.0f, glm::length(contact.relative_velocity) / (3 * crash_speed));
  audio(runtime()).play(crash.name, object().path(), 0.5f + 0.5f * hard, true);
}

void CarSound::quiet() {
  AudioService& sound = audio(runtime());
  const std::string path = object().path();
  sound.stop_loop(engine.name, path);
  sound.stop_loop(tyres.name, path);
}

}  // namespace curb
