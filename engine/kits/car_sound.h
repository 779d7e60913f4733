#pragma once

#include "engine/audio/sound_clip.h"
#include "engine/core/component.h"

namespace curb {

// The sound of a drivable car on the same object, while it is driven (the
// driving flag set and the car's controls on screen): an engine note whose
// pitch climbs with the car's speed and whose volume swells with the throttle,
// tyres that squeal in a hard turn at speed, and a crash when it hits
// something faster than `crash_speed`.
class CarSound : public Component {
 public:
  static constexpr const char* kTypeName = "CarSound";

  SoundClip engine{"engine_loop"};
  SoundClip tyres{"tyre_screech"};
  SoundClip crash{"crash"};
  float engine_volume = 0.5f;
  float tyres_volume = 0.35f;
  // The engine's pitch at a standstill and at the car's top speed.
  float idle_pitch = 0.7f;
  float top_pitch = 2.0f;
  // Units per second of closing speed.
  float crash_speed = 6.0f;

  void on_frame() override;
  void on_hidden() override;
  void on_collision_enter(const Contact& contact) override;

 private:
  bool driven() const;
  void quiet();
};

}  // namespace curb
