#pragma once

#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/sound_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/kits/minimap_icon.h"
#include "engine/kits/nav_agent.h"
#include "engine/ui/slider.h"

namespace game {

// A street enemy that fights: it notices the player within six units, walks
// up to him, kicks him every three seconds while he stands within one unit,
// keeps its health bar turned to the camera, and dies into a ragdoll.
class EnemyController : public curb::Component {
 public:
  static constexpr const char* kTypeName = "EnemyController";
  static constexpr float kFightDistance = 1.0f;
  static constexpr float kNoticeDistance = 6.0f;
  static constexpr double kKickSeconds = 3.0;
  static constexpr int kHitDamage = 5;
  static constexpr double kFailSeconds = 1.0;
  static constexpr double kGoneSeconds = 5.0;

  curb::Ref<curb::NavAgent> agent;
  curb::Ref<curb::SceneObject> Player;
  // Fighting: the player came within one unit and has not left beyond six.
  bool check = false;
  curb::Ref<curb::Animator> Anim;
  curb::Ref<curb::Animator> PlayerAnim;
  int health = 0;
  curb::Ref<curb::Slider> HealthSlider;
  // What one landed player kick takes off.
  int DecreaseHealth = 0;
  curb::Ref<curb::SceneObject> playerRoot;
  std::vector<curb::SoundClip> deathSoundClips;
  curb::Ref<curb::MinimapIcon> MMIcon;
  float speed = 3.0f;
  curb::Ref<curb::SceneObject> item;
  bool dead = false;

  void on_started() override;
  void on_frame() override;
  void on_trigger_stay(const curb::Contact& contact) override;
  void on_trigger_exit(const curb::Contact& contact) override;

  void HitPlayer();
  // The enemy's kick landed (bound to its kick clip's event).
  void OnHit();
  void DestroyFunction();
  void DisableRagdoll(bool active);

  curb::Routine ExecuteAfterTime(double time);
  curb::Routine waitforfail();

 private:
  void face(const curb::SceneObject& target);

  // An attack timer is running.
  bool isCoroutineExecuting = false;
};

}  // namespace game
