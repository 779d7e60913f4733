/*
 * Both ways of playing pass through start, which reports a sound that cannot play as a fault on
 * this component and returns normally.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_service.h"
#include "engine/core/runtime.h"

namespace curb {

void AudioSource::play() {
  start(clip.name, volume, false);
}

void AudioSource::play_one_shot(const SoundClip& other, float volume_scale) {
  start(other.name, volume * volume_scale, true);
}

void AudioSource::start(const std::string& name, float at_volume, bool one_shot) {
  const char* hook = one_shot ? "play one shot" : "play";
  if (name.empty()) {
    runtime().report_fault(this, hook, "no sound clip set");
    return;
  }
  if (!active()) {
    runtime().report_fault(this, hook, "the audio source is disabled or hidden");
    return;
  }
  // Clamped after scaling: a volume of 0.8 at scale 1.5 comes to 1.2 and plays, and is recorded,
  // as 1.
  const float v = std::clamp(at_volume, 0.0f, 1.0f);
  if (!audio(runtime()).play(name, object().path(), v, one_shot)) {
    runtime().report_fault(this, hook, "no sound clip \"" + name + "\"");
  }
}

}  // namespace curb
