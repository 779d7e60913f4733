#pragma once

#include "engine/audio/sound_clip.h"
#include "engine/core/component.h"

namespace curb {

// Plays its clip once each time its object comes on screen: a result panel's
// jingle, heard as the panel opens.
class ShowSound : public Component {
 public:
  static constexpr const char* kTypeName = "ShowSound";

  SoundClip clip;
  float volume = 1;

  void on_shown() override;
};

}  // namespace curb
