/*
 * Edits a copy of the player's volumes, hands it back to the audio service and redraws the sliders
 * from what the service then holds.
 */
#include "engine/audio/volume_controls.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_service.h"
#include "engine/core/runtime.h"

namespace curb {
namespace {

// Steps land on tenths however often they are taken.
float stepped(float volume, float by) {
  // Rounding stops float error building up over repeated steps; clamping then turns 0.95 + 0.1
  // into 1.
  return std::clamp(std::round((volume + by) * 100.0f) / 100.0f, 0.0f, 1.0f);
}

}  // namespace

void VolumeControls::on_shown() {
  show();
}

// The sliders need no refresh, as muting leaves both volumes unchanged.
void VolumeControls::Mute() {
  AudioService& sound = audio(runtime());
  Volumes v = sound.volumes();
  v.muted = !v.muted;
  sound.set_volumes(v);
}

void VolumeControls::change(float Volumes::*volume, float by) {
  AudioService& sound = audio(runtime());
  Volumes v = sound.volumes();
  v.*volume = stepped(v.*volume, by);
  sound.set_volumes(v);
  show();
}

void VolumeControls::show() {
  const Volumes& v = audio(runtime()).volumes();
  music->set_value(v.music);
  effects->set_value(v.effects);
}

}  // namespace curb
