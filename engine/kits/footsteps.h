#pragma once

#include <glm/glm.hpp>

#include "engine/audio/sound_clip.h"
#include "engine/core/component.h"

namespace curb {

// A walking character's steps: one step sound each `stride` units it moves
// across the ground, so they quicken as it walks faster and stop when it stops.
class Footsteps : public Component {
 public:
  static constexpr const char* kTypeName = "Footsteps";

  SoundClip step{"footstep"};
  float volume = 0.5f;
  float stride = 1.4f;

  void on_shown() override;
  void on_frame() override;

 private:
  glm::vec3 last_{0};
  float walked_ = 0;
};

}  // namespace curb
