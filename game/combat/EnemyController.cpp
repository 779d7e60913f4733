#include "game/combat/EnemyController.h"

#include "engine/anim/ragdoll.h"
#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/kits/third_person_character.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/camera.h"
#include "game/combat/Fight.h"
#include "game/combat/crowd_room.h"
#include "game/combat/ragdoll_switch.h"
#include "game/mission/GameManager.h"

namespace game {

namespace {

template <class T>
void disable_all(curb::SceneObject& object) {
  // Walks only the components on the object itself, not its children; the cast also matches types
  // derived from T.
  for (const auto& c : object.components()) {
    if (auto* t = dynamic_cast<T*>(c.get())) t->set_enabled(false);
  }
}

}  // namespace

void EnemyController::on_started() {
  // The maximum is the starting health, so the bar begins full and Fight can later write the raw
  // health into it.
  HealthSlider->set_max_value(static_cast<float>(health));
  HealthSlider->set_value(static_cast<float>(health));
  Anim = object().get<curb::Animator>();
  agent = object().get_in_children<curb::NavAgent>(true);
  // A car may run the enemy down before its first frame.
  item = MMIcon->element();
}

void EnemyController::face(const curb::SceneObject& target) {
  const glm::vec3 towards = target.position() - object().position();
  // With the two positions practically equal there is no direction to turn to, so the old rotation
  // is kept.
  if (glm::length(towards) < 1e-6f) return;
  object().set_rotation(curb::look_rotation(towards));
}

void EnemyController::on_frame() {
  item = MMIcon->element();
  // The near branch of on_trigger_stay sets check without assigning Player, so both are tested
  // before the player is used.
  if (!Player || !check) return;
  const curb::Camera* camera = curb::view_camera(runtime());
  if (!camera) throw curb::Fault("no camera for the health bar to face");
  face(*Player);
  // After the body turns, or the bar turns with it.
  HealthSlider->object().look_at(camera->object().position());
}

void EnemyController::on_trigger_stay(const curb::Contact& contact) {
  if (dead || !contact.other->compare_tag("Player")) return;
  curb::SceneObject& player = *contact.other;
  const float d = glm::distance(player.position(), object().position());
  if (d <= kFightDistance) {
    Anim->set_bool("Fight", true);
    Anim->set_bool("Walk", false);
    check = true;
    // One kick timer at a time: this branch runs every physics step, and a
    // routine started only to end at once costs a coroutine frame each time.
    if (!isCoroutineExecuting) start_routine(ExecuteAfterTime(kKickSeconds));
    return;
  }
  if (d >= kNoticeDistance) return;
  Player = player;
  PlayerAnim = player.get<curb::Animator>();
  face(player);
  Anim->set_bool("Walk", true);
  const float step = speed * runtime().time().delta();
  // Toward him, and round him when another is in the way: a crowd spreads out.
  object().set_position(step_round_the_crowd(*this, object().position(), player.position(), step));
}

void EnemyController::on_trigger_exit(const curb::Contact& contact) {
  if (dead || !contact.other || !contact.other->compare_tag("Player")) return;
  const float d = glm::distance(contact.other->position(), object().position());
  // Leaving the trigger while still within 6 units changes nothing, so a fight in progress is not
  // dropped by a brief loss of contact.
  if (d <= kNoticeDistance) return;
  check = false;
  Anim->set_bool("Fight", false);
  Anim->set_bool("Walk", false);
  Anim->set_bool("Idle", true);
}

void EnemyController::HitPlayer() {
  Anim->set_bool("Kick2", true);
}

// The hit that takes the player to 0 or below does not kill him; the next does.
void EnemyController::OnHit() {
  if (!check) return;
  Fight& fight = Player->require<Fight>();
  // Tested before the damage is taken: a player at 10 goes to 5, then 0, and the third hit starts
  // the death animation and the failure timer.
  if (fight.health <= 0) {
    PlayerAnim->set_bool("Death", true);
    start_routine(waitforfail());
    return;
  }
  PlayerAnim->set_bool("Hit", true);
  fight.health -= kHitDamage;
  fight.HealthSlider->set_value(static_cast<float>(fight.health));
}

curb::Routine EnemyController::ExecuteAfterTime(double time) {
  isCoroutineExecuting = true;
  co_await curb::wait_seconds(time);
  Anim->set_bool("Kick2", true);
  isCoroutineExecuting = false;
}

curb::Routine EnemyController::waitforfail() {
  co_await curb::wait_real_seconds(kFailSeconds);
  GameManager::instance->LevelFailedFUnction();
}

void EnemyController::DestroyFunction() {
  // Set first, so that later trigger contacts no longer move the enemy or start kicks.
  dead = true;
  item->set_active(false);
  fall_as_ragdoll(object());
  disable_all<curb::CapsuleCollider>(object());
  disable_all<curb::BoxCollider>(object());
  disable_all<curb::SphereCollider>(object());
  runtime().destroy(*agent);
  object().require<curb::ThirdPersonCharacter>().set_enabled(false);
  // Comes after the enemy's own colliders are switched off, because this switches on those found
  // from playerRoot down.
  DisableRagdoll(true);
  play_death_cry(object(), deathSoundClips);
  runtime().destroy(object(), kGoneSeconds);
}

void EnemyController::DisableRagdoll(bool active) {
  curb::switch_ragdoll(*playerRoot, active);
}

}  // namespace game
