#pragma once

#include "engine/audio/sound_clip.h"
#include "engine/core/component.h"

namespace curb {

// A piece of music that plays round and round while its object is shown, at
// the player's music volume: the menu's tune on the menu, the driving tune
// while the car's controls are on screen.
class MusicTrack : public Component {
 public:
  static constexpr const char* kTypeName = "MusicTrack";

  SoundClip clip;
  float volume = 1;

  void on_shown() override;
  void on_hidden() override;
};

}  // namespace curb
