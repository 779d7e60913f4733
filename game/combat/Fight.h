#pragma once

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/slider.h"

namespace game {

// The on-foot side of a mission level, on each selectable character: the
// player's health, the kicks that land on the enemy in reach, the kill count
// and what each kill leads to, and the character's own arrivals (the meeting
// point, an enemy zone, bags).
class Fight : public curb::Component {
 public:
  static constexpr const char* kTypeName = "Fight";
  static constexpr double kAfterKillSeconds = 1.0;
  static constexpr double kBagTextSeconds = 1.0;
  static constexpr double kLevelEndSeconds = 1.0;

  curb::Ref<curb::Animator> anim;
  curb::Ref<curb::Animator> Enemyanim;
  // An enemy is in reach: kicks land only while it is set.
  bool check = false;
  int health = 0;
  curb::Ref<curb::SceneObject> Enemy;
  curb::Ref<curb::Slider> HealthSlider;
  int noenemiesdead = 0;
  int totalenemies = 0;

  void on_started() override;
  void on_trigger_enter(const curb::Contact& contact) override;
  void on_trigger_stay(const curb::Contact& contact) override;
  void on_trigger_exit(const curb::Contact& contact) override;

  // The four kick buttons, and a random kick.
  void Kick1FightBtn();
  void Kick2FightBtn();
  void Kick3FightBtn();
  void Kick4FightBtn();
  void FightCheck();
  // A kick landed (bound to the kick clips' events).
  void Kick1();
  void Kick2();
  void Kick3();
  void Kick4();

  curb::Routine waitfordeath();
  curb::Routine waitforbagtext();
  curb::Routine waitforLevel();

 private:
  void kick_button(int kick);
  // Returns whether the kick reached an enemy.
  bool land_kick();
  void freeze_on_foot_control() const;
  void arrive_at_meeting_point(curb::SceneObject& spot);
  void pick_up_bag(curb::SceneObject& bag);
  void collect_bag(curb::SceneObject& bag);
  void reveal_bag(const curb::Ref<curb::SceneObject>& bag);
  void next_dealing_point();
};

}  // namespace game
