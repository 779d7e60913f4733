/*
 * Blends each frame from the colour saved at start, never from the last result, so the brightening
 * cannot build up.
 */
#include "engine/kits/pulse.h"

#include <cmath>
#include <numbers>

#include "engine/core/runtime.h"
#include "engine/physics/mesh.h"

namespace curb {

void Pulse::on_started() {
  base_ = object().require<Mesh>().color;
  beat_ = 0;
}

// Dimmest at the beat's start, brightest half-way through it.
void Pulse::on_frame() {
  // A zero period would make fmod return NaN.
  if (period <= 0) return;
  beat_ = std::fmod(beat_ + runtime().time().delta(), static_cast<double>(period));
  // With period 1.2, beat 0.3 gives 0.5 and beat 0.6 gives 1.
  const float wave =
      0.5f - 0.5f * static_cast<float>(std::cos(2 * std::numbers::pi * beat_ / period));
  const glm::vec3 lit = glm::mix(glm::vec3(base_), glm::vec3(1), glow * wave);
  object().require<Mesh>().color = glm::vec4(lit, base_.a);
}

}  // namespace curb
