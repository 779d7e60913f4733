/*
 * Runs a mission level: it activates the chosen character, moves the player through the objective
 * stages, and handles pausing, results and scene changes. Each handler ending in Ok swaps the
 * visible controls and writes its stage number, 1 to 5, into index without checking the stage
 * before. Leaving the level goes through routines that load the next scene in the background.
 * on_created has to run first, since it sets the character and the instance through which other
 * components reach this one.
 */
#include "game/mission/GameManager.h"

#include "engine/core/runtime.h"
#include "engine/kits/joystick.h"
#include "engine/kits/minimap_target_icon.h"
#include "engine/kits/on_foot_control.h"
#include "engine/kits/vehicle_controller.h"
#include "engine/physics/rigid_body.h"
#include "engine/prefs/prefs_store.h"
#include "engine/scene/scene_loader.h"
#include "game/ads/AdsPluginScript.h"
#include "game/mission/TalkingGuyScript.h"
#include "game/shell/progress_keys.h"
#include "game/shell/progression.h"

namespace game {

namespace {

// The stored number counts from 1 and the character lists from 0: a stored 3 gives index 2.
int vehicle_index(const curb::Component& c) {
  return progression::saturating_add(prefs(c).get_int(keys::kVehicle), -1);
}

}  // namespace

void GameManager::on_created() {
  runtime().log(runtime().scene_name());
  LoadedCharacter = *curb::at(characters, vehicle_index(*this));
  LoadedCharacter->set_active(true);
  player = *curb::at(standingCharacter, vehicle_index(*this));
  // Kept for the whole level, so the payout follows the level that was started even after Next has
  // advanced the stored one.
  levelpref = prefs(*this).get_int(keys::kLevel);
  instance = this;
}

void GameManager::on_frame() {
  // The on-foot character gets no input while its control is off.
  if (selected_control().check) return;
  joystick().zero_axes();
}

curb::OnFootControl& GameManager::selected_control() const {
  return curb::at(characters, vehicle_index(*this))->require<curb::OnFootControl>();
}

curb::Joystick& GameManager::joystick() const {
  auto* stick = JoyStick->get_in_children<curb::Joystick>(true);
  if (!stick) throw curb::Fault(JoyStick->name() + " has no joystick");
  return *stick;
}

void GameManager::recentre_joystick() const {
  joystick().recentre();
}

// PlayerText sets the number of rounds, so OponentText needs at least as many entries; extra ones
// there are left as they are.
void GameManager::hide_conversation() const {
  TalkingGuyScript& talk = *TalkingGuyScript::instance;
  for (std::size_t i = 0; i < talk.PlayerText.size(); ++i) {
    talk.PlayerText[i]->object().set_active(false);
    curb::at(talk.OponentText, static_cast<long>(i))->object().set_active(false);
  }
}

void GameManager::ObjectiveOk() {
  AllControls->set_active(true);
  objectivedialoge->set_active(false);
  index = 1;
}

void GameManager::DriveCarOk() {
  PauseButton->set_active(true);
  PlayerControl->set_active(false);
  VehicleControl->set_active(true);
  index = 2;
}

void GameManager::DriveBackOk() {
  recentre_joystick();
  // Without this flag on_frame would zero the joystick axes every frame and the character could
  // not be walked.
  selected_control().check = true;
  Skip->set_active(false);
  PauseButton->set_active(true);
  PlayerControl->set_active(true);
  index = 3;
  EnemyPlace->set_active(true);
  curb::vehicle_controller(runtime()).set_driving(true);
  hide_conversation();
  start_routine(waitforsit());
}

void GameManager::FightObjeciveOk() {
  recentre_joystick();
  FightBtn->set_active(true);
  selected_control().check = true;
  PauseButton->set_active(true);
  PlayerControl->set_active(true);
  index = 4;
}

void GameManager::AfterFightOk() {
  recentre_joystick();
  selected_control().check = true;
  FightBtn->set_active(false);
  PauseButton->set_active(true);
  PlayerControl->set_active(true);
  // From this stage on the cars answer to physics again.
  for (auto& car : cars) car->require<curb::RigidBody>().is_kinematic = false;
  index = 5;
}

// Leaves index alone: skipping the conversation does not change the stage.
void GameManager::SkipIntro() {
  Skip->set_active(false);
  skipcomm = true;
  Camera2->set_active(false);
  CameraMain->set_active(true);
  player->set_active(false);
  canvaso->set_active(false);
  Canvasp->set_active(false);
  hide_conversation();
  curb::MinimapTargetIcon::of(runtime()).target = EnemyTarget;
}

void GameManager::PauseFunction() {
  runtime().time().set_time_scale(0);
  PauseMenu->set_active(true);
  AllControls->set_active(false);
}

void GameManager::ResumeFunction() {
  runtime().time().set_time_scale(1);
  PauseMenu->set_active(false);
  AllControls->set_active(true);
}

void GameManager::MenuFunction() {
  show_interstitial_if_any();
  // The pause menu leaves the time scale at 0, so it goes back to 1 before the scene changes.
  runtime().time().set_time_scale(1);
  Loading->set_active(true);
  start_routine(waitformenu());
}

void GameManager::RestartFunction() {
  show_interstitial_if_any();
  runtime().time().set_time_scale(1);
  Loading->set_active(true);
  start_routine(waitforRestart());
}

void GameManager::Next() {
  // Past the last level with a successor the call ends here, before any ad, loading screen or
  // change to the saved level.
  if (prefs(*this).get_int(keys::kLevel) > progression::kLastLevelWithNext) return;
  show_interstitial_if_any();
  Loading->set_active(true);
  // Has to come before the routine starts, because WaitFornext reads the saved level to choose its
  // scene.
  progression::advance_level(prefs(*this));
  start_routine(WaitFornext());
}

void GameManager::LevelCompleteFunction() {
  curb::PrefsStore& store = prefs(*this);
  // Level 4 earns 600. The amount is stored before pay runs, because pay is handed nothing but the
  // store.
  store.set_int(keys::kEarning, progression::saturating_mul(levelpref, 150));
  EarningText->text = " $ " + std::to_string(store.get_int(keys::kEarning));
  totalEarning = progression::pay(store);
  progression::unlock_on_completion(store);
  AllControls->set_active(false);
  LevelComplete->set_active(true);
}

// Changes only what is displayed; no earning is stored or paid.
void GameManager::LevelFailedFUnction() {
  EarningText->text = "0$";
  AllControls->set_active(false);
  LevelFailed->set_active(true);
}

// Frees the rigid body of the tagged object's third ancestor: parent, grandparent, then the one
// above. The wait runs on real time, so a time scale of 0 does not hold it up.
curb::Routine GameManager::waitforsit() {
  co_await curb::wait_real_seconds(kSitSeconds);
  curb::SceneObject* tagged = runtime().find_with_tag("Player");
  if (!tagged) throw curb::Fault("no object tagged Player");
  curb::SceneObject* seat = tagged;
  for (int up = 0; up < 3; ++up) {
    seat = seat->parent();
    if (!seat) throw curb::Fault("the Player has fewer than three levels above it");
  }
  seat->require<curb::RigidBody>().is_kinematic = false;
  runtime().log(seat->name());
}

// The scene name is taken by value so that the coroutine owns it across its suspensions; a
// reference to a caller's temporary would dangle. The bar runs from 0 to 100, so a progress of
// 0.25 shows as 25.
curb::Routine GameManager::load_with_bar(std::string scene) {
  auto load = runtime().service<curb::SceneLoader>().load_background(scene);
  load->set_allow_activation(true);
  while (!load->done()) {
    loadingbar->set_value(load->progress() * 100.0f);
    co_await curb::next_frame();
  }
}

curb::Routine GameManager::waitformenu() {
  return load_with_bar(scenes::kMainMenu);
}

curb::Routine GameManager::waitforRestart() {
  // Restarting means loading the running scene again under its own name.
  return load_with_bar(runtime().scene_name());
}

curb::Routine GameManager::WaitFornext() {
  co_await curb::wait_seconds(kNextLevelSeconds);
  // Read after the wait, when the saved level is already the one Next advanced to. No progress is
  // shown on the bar here.
  auto load = runtime().service<curb::SceneLoader>().load_background(
      scenes::level(prefs(*this).get_int(keys::kLevel)));
  load->set_allow_activation(true);
}

}  // namespace game
