/*
 * Turns the played character's trigger contacts and kick events into mission progress. Contacts
 * with enemies keep the current target, kick buttons only raise animation flags, and the clip
 * events then land the kick through land_kick. A kill raises the count and starts waitfordeath,
 * which decides by scene name whether a bag, a dealing point or the end of the level follows.
 * Other contacts start the meeting conversation, freeze the controls or count bags.
 * GameManager::instance has to be set before on_started runs, and the bag and dealing point
 * instances before the levels that use them reach for them.
 */
#include "game/combat/Fight.h"

#include <string>

#include "engine/core/runtime.h"
#include "engine/kits/on_foot_control.h"
#include "game/combat/BagInstantiate.h"
#include "game/combat/EnemyController.h"
#include "game/combat/Level12Data.h"
#include "game/mission/GameManager.h"
#include "game/mission/TalkingGuyScript.h"

namespace game {

namespace {

bool in_scene(const curb::Component& c, const char* name) {
  return c.runtime().scene_name() == name;
}

TalkingGuyScript& conversation(curb::Runtime& rt) {
  auto* talk = rt.find_component<TalkingGuyScript>();
  if (!talk) throw curb::Fault("no TalkingGuyScript in the scene");
  return *talk;
}

}  // namespace

void Fight::on_started() {
  GameManager& gm = *GameManager::instance;
  // The controls stay hidden behind the objective dialogue until GameManager::ObjectiveOk swaps
  // the two back.
  gm.AllControls->set_active(false);
  gm.objectivedialoge->set_active(true);
  HealthSlider->set_max_value(static_cast<float>(health));
  HealthSlider->set_value(static_cast<float>(health));
  anim = object().get<curb::Animator>();
}

void Fight::Kick1FightBtn() {
  kick_button(1);
}
void Fight::Kick2FightBtn() {
  kick_button(2);
}
void Fight::Kick3FightBtn() {
  kick_button(3);
}
void Fight::Kick4FightBtn() {
  kick_button(4);
}

void Fight::FightCheck() {
  // Relies on an exclusive upper bound: the draw is 1, 2, 3 or 4, matching the four kick buttons.
  kick_button(runtime().random().range(1, 5));
}

// The kick buttons are bound to every selectable character: only the one
// being played kicks.
void Fight::kick_button(int kick) {
  if (!active()) return;
  // Builds the animator flag's name from the number, so kick 2 raises "Kick2". No damage is done
  // here; that waits for the clip's event.
  anim->set_bool("Kick" + std::to_string(kick), true);
}

void Fight::Kick1() {
  if (land_kick()) runtime().log("Kick1 Called");
}
void Fight::Kick2() {
  land_kick();
}
void Fight::Kick3() {
  land_kick();
}
void Fight::Kick4() {
  land_kick();
}

// The damage belongs to the enemy; the kick that takes it to 0 or below does
// not kill it, the next one does.
bool Fight::land_kick() {
  if (!check) return false;
  EnemyController& enemy = Enemy->require<EnemyController>();
  // The health is tested before it is lowered: with health 20 and DecreaseHealth 10, two kicks
  // bring it to 10 and 0, and the third goes on to the kill below.
  if (enemy.health > 0) {
    enemy.health -= enemy.DecreaseHealth;
    enemy.HealthSlider->set_value(static_cast<float>(enemy.health));
    Enemyanim->set_bool("Hit", true);
    return true;
  }
  enemy.DestroyFunction();
  // Forgets the target, so further kicks miss until on_trigger_stay reports an enemy again.
  check = false;
  Enemy = nullptr;
  runtime().log("EnemyDied");
  // Raised before the routine starts, since waitfordeath reads the count once its wait is over.
  ++noenemiesdead;
  start_routine(waitfordeath());
  return true;
}

void Fight::on_trigger_stay(const curb::Contact& contact) {
  curb::SceneObject& other = *contact.other;
  if (!other.compare_tag("Enemy")) return;
  check = true;
  // Animator and target are taken from the same contact, so the hit animation plays on the enemy
  // that loses health. With several enemies in reach, the last one reported is the target.
  Enemyanim = other.get<curb::Animator>();
  Enemy = other;
}

void Fight::on_trigger_exit(const curb::Contact& contact) {
  // Any enemy leaving clears the flag; if another is still in contact, its next stay call sets it
  // again.
  if (contact.other && contact.other->compare_tag("Enemy")) check = false;
}

void Fight::on_trigger_enter(const curb::Contact& contact) {
  curb::SceneObject& other = *contact.other;
  if (other.compare_tag("Park")) arrive_at_meeting_point(other);
  if (other.compare_tag("Bag")) pick_up_bag(other);
  if (other.compare_tag("EnemyTrigger")) {
    freeze_on_foot_control();
    // Switched off so that the zone does not freeze the controls a second time.
    other.set_active(false);
  }
  if (other.compare_tag("BagCollect")) collect_bag(other);
}

void Fight::freeze_on_foot_control() const {
  GameManager& gm = *GameManager::instance;
  // With check off, GameManager::on_frame zeroes the joystick axes. FightObjeciveOk, among others,
  // undoes all three changes made here.
  gm.selected_control().check = false;
  gm.PauseButton->set_active(false);
  gm.PlayerControl->set_active(false);
}

void Fight::arrive_at_meeting_point(curb::SceneObject& spot) {
  GameManager& gm = *GameManager::instance;
  freeze_on_foot_control();
  // Goes over to the conversation view; GameManager::SkipIntro reverses the cameras, the standing
  // character and both canvases.
  gm.Camera2->set_active(true);
  gm.CameraMain->set_active(false);
  gm.player->set_active(true);
  gm.canvaso->set_active(true);
  gm.Canvasp->set_active(true);
  spot.set_active(false);
  ++gm.parkingcount;
  TalkingGuyScript& talk = conversation(runtime());
  if (gm.parkingcount <= 1) {
    talk.anim->set_enabled(true);
    curb::at(talk.PlayerText, 0)->object().set_active(true);
  } else {
    gm.Skip->set_active(false);
    curb::at(talk.PlayerText, 3)->object().set_active(true);
  }
  start_routine(talk.waitfor1());
}

void Fight::pick_up_bag(curb::SceneObject& bag) {
  BagInstantiate& bags = *BagInstantiate::instance;
  bag.set_active(false);
  // The same counter is raised by collect_bag, so pickups under both tags add up in one number.
  ++bags.index;
  GameManager::instance->BagText->set_active(true);
  // In Level9 the message stays up after the first bag.
  if (in_scene(*this, "Level9") && bags.index != 2) return;
  start_routine(waitforbagtext());
}

void Fight::collect_bag(curb::SceneObject& bag) {
  BagInstantiate& bags = *BagInstantiate::instance;
  bag.set_active(false);
  ++bags.index;
  // The bag levels end with their last pickup; elsewhere every pickup ends the level.
  int last = 0;
  if (in_scene(*this, "Level9")) last = 2;
  if (in_scene(*this, "Level14")) last = 3;
  // A last of 0 means no count is needed. In Level14, pickups 1 and 2 only hide the icon and the
  // third starts the end of the level.
  if (last == 0 || bags.index == last) {
    start_routine(waitforLevel());
    return;
  }
  bags.MMIcon->hide();
}

void Fight::reveal_bag(const curb::Ref<curb::SceneObject>& bag) {
  // The icon may have been hidden by collect_bag after the previous bag, so it is shown again
  // before it gets its new target.
  curb::MinimapIcon& icon = *BagInstantiate::instance->MMIcon;
  icon.show();
  icon.target = bag;
  bag->set_active(true);
  runtime().log("level complete");
}

void Fight::next_dealing_point() {
  Level12Data& data = *Level12Data::instance;
  data.mmicon->show();
  // Uses the index before raising it: at 0 it reveals the first point and leaves 1 for the next
  // kill.
  curb::SceneObject& point = *curb::at(data.DealingPoints, data.index);
  point.set_active(true);
  data.mmicon->target = point;
  ++data.index;
}

// Each kill's routine acts on the counts it finds when it wakes.
curb::Routine Fight::waitfordeath() {
  co_await curb::wait_seconds(kAfterKillSeconds);
  const int d = noenemiesdead;
  const int t = totalenemies;
  if (in_scene(*this, "Level4")) {
    if (d >= t) reveal_bag(BagInstantiate::instance->Bag);
  } else if (in_scene(*this, "Level9")) {
    // With a total of 12, the sixth kill reveals Bag and the twelfth Bag2; the kills between
    // reveal nothing.
    if (d == 6) reveal_bag(BagInstantiate::instance->Bag);
    if (d >= t) reveal_bag(BagInstantiate::instance->Bag2);
  } else if (in_scene(*this, "Level12")) {
    // A kill short of the total opens another dealing point, and the one that reaches it completes
    // the level.
    if (d != t) next_dealing_point();
    if (d == t) GameManager::instance->LevelCompleteFunction();
  } else if (in_scene(*this, "Level14")) {
    // With a total of 15, the bags appear after kills 6, 11 and 15.
    if (d == 6) reveal_bag(BagInstantiate::instance->Bag);
    if (d == 11) reveal_bag(BagInstantiate::instance->Bag2);
    if (d >= t) reveal_bag(BagInstantiate::instance->Bag3);
  } else if (d >= t) {
    GameManager::instance->LevelCompleteFunction();
    runtime().log("complete");
  }
}

curb::Routine Fight::waitforbagtext() {
  co_await curb::wait_real_seconds(kBagTextSeconds);
  GameManager::instance->BagText->set_active(false);
}

curb::Routine Fight::waitforLevel() {
  co_await curb::wait_real_seconds(kLevelEndSeconds);
  GameManager::instance->LevelCompleteFunction();
}

}  // namespace game
