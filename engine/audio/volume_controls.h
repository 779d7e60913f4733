#pragma once

#include "engine/audio/volume_settings.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"

namespace curb {

// The pause menu's sound settings: a bar each for the music and the effects,
// with buttons beside them bound to the steps below, and a mute button. The
// bars show the player's volumes whenever the menu opens; each step changes
// and saves them at once.
class VolumeControls : public Component {
 public:
  static constexpr const char* kTypeName = "VolumeControls";

  Ref<Slider> music;
  Ref<Slider> effects;
  float step = 0.1f;

  void on_shown() override;

  void MusicDown() { change(&Volumes::music, -step); }
  void MusicUp() { change(&Volumes::music, step); }
  void EffectsDown() { change(&Volumes::effects, -step); }
  void EffectsUp() { change(&Volumes::effects, step); }
  void Mute();

 private:
  void change(float Volumes::*volume, float by);
  void show();
};

}  // namespace curb
