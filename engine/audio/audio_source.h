#pragma once

#include <string>

#include "engine/audio/sound_clip.h"
#include "engine/core/component.h"

namespace curb {

// Plays sounds for its object through the runtime's audio service. A sound that
// cannot play (no clip set, an unknown clip, a disabled source) is one error
// line and the game goes on: a missing sound never stops the step that wanted it.
class AudioSource : public Component {
 public:
  static constexpr const char* kTypeName = "AudioSource";

  // Scene data: the source's own clip and its volume (0 to 1).
  SoundClip clip;
  float volume = 1;

  // Plays `clip`. Each play is a sound of its own: an earlier one is not cut.
  void play();
  // Plays another clip once, at this source's volume times `volume_scale`.
  void play_one_shot(const SoundClip& other, float volume_scale = 1);

  // Operation forms for bindings and the console.
  void Play() { play(); }
  void PlayOneShot(std::string name) { play_one_shot(SoundClip{std::move(name)}); }

 private:
  void start(const std::string& name, float at_volume, bool one_shot);
};

}  // namespace curb
