/*
 * Keeps the object facing the next route target and moves the route on as tagged triggers are
 * entered. on_started() reads the level number by which level() picks the route, and count is the
 * shared position in it, used both for aiming and for activating the next target. Reaching the end
 * point with enough score starts two timed routines that end in LevelComplete(); a crash stores
 * its reason and loads another scene.
 */
#include "game/world/LookAtCheckPoint.h"

#include "engine/core/runtime.h"
#include "engine/prefs/prefs_store.h"
#include "engine/scene/scene_loader.h"
#include "game/mission/HudCameraScript.h"
#include "game/shell/progress_keys.h"
#include "game/world/GetPoints.h"

namespace game {

void LookAtCheckPoint::on_started() {
  runtime().time().set_time_scale(1);
  levelPrefs = runtime().service<curb::PrefsStore>().get_int(keys::kLevel);
}

void LookAtCheckPoint::on_frame() {
  object().look_at(next_route_object().position());
  if (!isGameCompleted) return;
  curb::SceneObject& display = HudCameraScript::instance->Loader->child(1);
  display.rotate({0, 1, 0}, lerpSpeed * runtime().time().delta());
}

void LookAtCheckPoint::on_trigger_enter(const curb::Contact& contact) {
  curb::SceneObject& other = *contact.other;
  if (other.compare_tag("CheckPoint")) reach_check_point(other);
  if (other.compare_tag("EndPoint")) reach_end_point();
  if (other.compare_tag("GameOver")) {
    runtime().log("okie");
    crash();
  }
}

const LevelInfo& LookAtCheckPoint::level() const {
  // Level numbers count from 1, so level 3 reads levels[2]; levelPrefs must have been read in
  // on_started() before this is called.
  return curb::at(HudCameraScript::instance->levels, levelPrefs - 1);
}

curb::SceneObject& LookAtCheckPoint::next_route_object() const {
  const LevelInfo& l = level();
  if (count == static_cast<int>(l.checkPoints.size())) return *l.EndPoint;
  return *curb::at(l.checkPoints, count);
}

void LookAtCheckPoint::reach_check_point(curb::SceneObject& check_point) {
  check_point.set_active(false);
  runtime().log("is triggerd");
  // count moves before next_route_object() is asked again: with 3 checkpoints, the third takes it
  // from 2 to 3 and the end point is activated.
  ++count;
  HudCameraScript::instance->mytime += kCheckPointSeconds;
  next_route_object().set_active(true);
}

void LookAtCheckPoint::reach_end_point() {
  // A score equal to levelscore passes.
  if (GetPoints::instance->score < level().levelscore) {
    runtime().log("nai score hoi");
    crash();
    return;
  }
  HudCameraScript& hud = *HudCameraScript::instance;
  hud.OutSideCamera->set_active(false);
  hud.Loader->child(1).set_active(true);
  hud.buttoncontrols->set_active(false);
  isGameCompleted = true;
  // LevelComplete() follows after about 4 seconds, 0.5 in this routine and 3.5 in the one it
  // starts.
  start_routine(rigidbodycycle());
}

void LookAtCheckPoint::crash() {
  curb::PrefsStore& store = runtime().service<curb::PrefsStore>();
  store.set_int(keys::kEarning, 0);
  store.set_int(keys::kTime, 0);
  store.set_string(keys::kGameOver, reasons::kCrash);
  runtime().service<curb::SceneLoader>().load(scenes::kGameOver);
}

curb::Routine LookAtCheckPoint::rigidbodycycle() {
  co_await curb::wait_seconds(kSpinUpSeconds);
  start_routine(waitforlevelComplete());
}

curb::Routine LookAtCheckPoint::waitforlevelComplete() {
  co_await curb::wait_seconds(kCompletionSeconds);
  HudCameraScript::instance->LevelComplete();
}

}  // namespace game
