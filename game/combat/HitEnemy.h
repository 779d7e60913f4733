#pragma once

#include <vector>

#include "engine/audio/sound_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/kits/nav_agent.h"

namespace game {

// A passer-by: stands until a vehicle hits him faster than 10 units a second,
// then falls as a ragdoll. His death counts for nothing.
class HitEnemy : public curb::Component {
 public:
  static constexpr const char* kTypeName = "HitEnemy";
  static constexpr float kFatalSpeed = 10.0f;
  static constexpr double kGoneSeconds = 10.0;

  curb::Ref<curb::NavAgent> agent;
  curb::Ref<curb::SceneObject> playerRoot;
  std::vector<curb::SoundClip> deathSoundClips;

  void on_started() override;
  void on_collision_enter(const curb::Contact& contact) override;

  void DisableRagdoll(bool active);
};

}  // namespace game
