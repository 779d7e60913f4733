/*
 * Runs one timed level from the stored vehicle and level numbers to a stored result. Starting up
 * picks the vehicle, its start and the level record; after that the frame step shows the score,
 * keeps this object on the vehicle and counts down. Completing, skipping and running out of time
 * meet in end_level, while restart and Menu load a scene after a wait and store no result. Pausing
 * acts through the runtime's time scale, which the resuming calls must set back to 1.
 */
#include "game/mission/HudCameraScript.h"

#include <fmt/format.h>

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/prefs/prefs_store.h"
#include "engine/scene/scene_loader.h"
#include "game/shell/progress_keys.h"
#include "game/shell/progression.h"
#include "game/world/GetPoints.h"

namespace game {

namespace {

// "59Sec" under a minute, "1:05" from a minute up; whole seconds, the
// fraction dropped.
std::string countdown_text(float seconds) {
  const int t = static_cast<int>(seconds);
  // The test is on the untruncated seconds: 59.9 gives "59Sec", 60 gives "1:00", and 125.7 is cut
  // to 125 and gives "2:05". A value just below zero is cut to 0.
  if (seconds < 60) return std::to_string(t) + "Sec";
  return fmt::format("{}:{:02}", t / 60, t % 60);
}

}  // namespace

void HudCameraScript::on_created() {
  instance = this;
}

void HudCameraScript::on_started() {
  // Stored vehicle and level numbers count from 1 and the lists from 0, so vehicle 2 is
  // BicycleList entry 1.
  const int vehicle = prefs(*this).get_int(keys::kVehicle);
  target = *curb::at(BicycleList, vehicle - 1);
  levelpref = prefs(*this).get_int(keys::kLevel);
  curb::device(runtime()).set_never_sleep();
  // Needs levelpref, read above: route_group() looks the level up by it.
  route_group().set_active(true);
  Loader = *curb::at(BicycleList, vehicle - 1);
  Loader->set_active(true);
  for (curb::SceneObject* place : loaderspawnobj->children()) Spawnpoints.emplace_back(place);

  const int i = prefs(*this).get_int(keys::kLevel) - 1;
  // The children of loaderspawnobj stand in level order; the vehicle takes its pose from the first
  // child of its level's entry.
  const curb::SceneObject& start = curb::at(Spawnpoints, i)->child(0);
  Loader->set_position(start.position());
  Loader->set_rotation(start.rotation());
  mytime = curb::at(levels, i).levelTime;
  smoothFollowScript = dynamic_cast<SmoothFollowCSharp*>(OutSideCamera->get("SmoothFollowCSharp"));
  scoress = curb::at(levels, i).levelscore;
  totalpoints->text = std::to_string(scoress) + "/";
  // Applies view 1 and leaves 2 for the next press. It has to follow the lookups above, because
  // the switch uses both Loader and smoothFollowScript.
  cameraPosition = 1;
  switchCameraFunction();
}

void HudCameraScript::on_frame() {
  scoreshow->text = std::to_string(GetPoints::instance->score);
  object().set_position(target->position());
  count_down();
}

void HudCameraScript::count_down() {
  // The test comes before the subtraction: the frame that goes below zero
  // still shows 0Sec, and the next one ends the level.
  if (!(mytime >= 0)) {
    TimeOver();
    return;
  }
  mytime -= runtime().time().delta();
  timeRemaning->text = countdown_text(mytime);
}

curb::SceneObject& HudCameraScript::route_group() const {
  // The group is found only through the end point, so a level's EndPoint must sit directly under
  // its route group.
  curb::SceneObject* group = curb::at(levels, levelpref - 1).EndPoint->parent();
  if (!group)
    throw curb::Fault("the end point of level " + std::to_string(levelpref) +
                      " has no route group above it");
  return *group;
}

void HudCameraScript::switchCameraFunction() {
  playClickSound();
  // Views go round 1, 2, 3, 1. View 2 sets only distance and height and relies on view 1 having
  // turned the outside camera on; view 3 swaps that camera for the vehicle's first child. Another
  // value, such as the field's initial 0, changes no view.
  switch (cameraPosition) {
    case 1:
      OutSideCamera->set_active(true);
      Loader->child(0).set_active(false);
      smoothFollowScript->distance = 3.0f;
      smoothFollowScript->height = 1.5f;
      cameraPosition = 2;
      return;
    case 2:
      smoothFollowScript->distance = 3.36f;
      smoothFollowScript->height = 4.75f;
      cameraPosition = 3;
      return;
    case 3:
      OutSideCamera->set_active(false);
      Loader->child(0).set_active(true);
      cameraPosition = 1;
      return;
    default:
      return;
  }
}

void HudCameraScript::ResetCar1() {
  // A tap in the frame the route switched in comes before the HUD has started
  // and taken its car: there is nothing to reset yet.
  if (!target) return;
  // This object was put on the vehicle by on_frame, so the vehicle returns 3 units above its last
  // followed position, with its rotation untouched.
  target->set_position(object().position() + glm::vec3(0, 3, 0));
}

void HudCameraScript::PauseButton() {
  playClickSound();
  pauseFunction();
}

void HudCameraScript::pauseFunction() {
  isPause = true;
  runtime().time().set_time_scale(0);
  pauseMenu->set_active(true);
}

void HudCameraScript::resumeFunction() {
  isPause = false;
  pauseMenu->set_active(false);
  runtime().time().set_time_scale(1);
}

void HudCameraScript::skipLevelButtonClick() {
  playClickSound();
  runtime().time().set_time_scale(0);
}

void HudCameraScript::skipLevelNoButton() {
  // resumeFunction also closes the pause menu and clears isPause, so declining a skip ends a pause
  // as well.
  runtime().time().set_time_scale(1);
  resumeFunction();
}

void HudCameraScript::skipLevelyesButton() {
  runtime().time().set_time_scale(1);
  end_level(0, 0, reasons::kLevelSkipped);
}

void HudCameraScript::objectiveokbutton() {
  runtime().time().set_time_scale(1);
}

void HudCameraScript::skipintro() {
  skipintrobtn->set_active(false);
  OutSideCamera->set_active(true);
  route_group().child(1).set_active(false);
}

void HudCameraScript::restart() {
  playClickSound();
  // The wait before loading runs in game time, so at scale 0 it would never finish.
  runtime().time().set_time_scale(1);
  Loading->set_active(true);
  start_routine(Wait());
}

void HudCameraScript::Menu() {
  playClickSound();
  runtime().time().set_time_scale(1);
  Loading->set_active(true);
  start_routine(menuWait());
}

curb::Routine HudCameraScript::Wait() {
  return load_after_wait(scenes::kGamePlay);
}

curb::Routine HudCameraScript::menuWait() {
  return load_after_wait(scenes::kMainMenu);
}

curb::Routine HudCameraScript::load_after_wait(const char* scene) {
  co_await curb::wait_seconds(kLoadSeconds);
  runtime().service<curb::SceneLoader>().load(scene);
}

void HudCameraScript::SettingTootgle() {
  prefs(*this).set_int(keys::kControl, settingtoggle->is_on() ? 0 : 1);
}

void HudCameraScript::playClickSound() {
  object().require<curb::AudioSource>().play_one_shot(click);
}

void HudCameraScript::LevelComplete() {
  // Stores the whole seconds left, not the seconds used: 42.8 left is stored as 42.
  end_level(kCompletionEarning, static_cast<int>(mytime), reasons::kLevelComplete);
}

void HudCameraScript::TimeOver() {
  gameOver = true;
  end_level(0, 0, reasons::kTimeUp);
}

void HudCameraScript::end_level(int earning, int time, const char* reason) {
  // These three values are what FinalGameOver reads when it starts, so they are written before the
  // load. It has no panel for a skipped level.
  curb::PrefsStore& store = prefs(*this);
  store.set_int(keys::kEarning, earning);
  store.set_int(keys::kTime, time);
  store.set_string(keys::kGameOver, reason);
  runtime().service<curb::SceneLoader>().load(scenes::kGameOver);
}

}  // namespace game
