/*
 * Pays out and presents the result that the finished level left in the preferences store, then
 * leads on to another scene. Starting up pays first, fills in the texts and picks a panel by the
 * stored reason; a completion also unlocks progress. Restart and Next load the same scene and
 * differ only in the level number stored by then.
 */
#include "game/shell/FinalGameOver.h"

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/prefs/prefs_store.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/label.h"
#include "game/shell/progress_keys.h"
#include "game/shell/progression.h"
#include "game/shell/store_links.h"

namespace game {

namespace {

bool reason_is(const curb::Component& c, const char* reason) {
  return prefs(c).get_string(keys::kGameOver) == reason;
}

}  // namespace

void FinalGameOver::on_started() {
  curb::PrefsStore& store = prefs(*this);
  // Every arrival pays, whatever the reason, before the reason is looked at.
  progression::pay(store);
  timeTxt->require<curb::Label>().text = " " + std::to_string(store.get_int(keys::kTime)) + " Sec";
  earningTxt->require<curb::Label>().text = " $ " + std::to_string(store.get_int(keys::kEarning));

  if (reason_is(*this, reasons::kTimeUp)) {
    playCrashSound();
    timeUp->set_active(true);
  }
  if (reason_is(*this, reasons::kCrash)) {
    playCrashSound();
    crash->set_active(true);
  }
  // A reason that matches none of the three tests opens no panel, though its earning has been
  // paid.
  if (reason_is(*this, reasons::kLevelComplete)) show_completion();
}

void FinalGameOver::show_completion() {
  curb::PrefsStore& store = prefs(*this);
  playCompleteSound();
  progression::unlock_on_completion(store);
  // Levels 3, 6 and 9 pass the first test, level 4 does not (4 % 3 is 1). Once rateusnow has
  // stored 1 under kRateUs, the second test keeps the dialog closed.
  if (store.get_int(keys::kLevel) % 3 == 0 && store.get_int(keys::kRateUs) == 0) {
    dialog->set_active(true);
    store.set_int(keys::kRateus, 1);
  }
  levelComplete->set_active(true);
}

void FinalGameOver::playCrashSound() {
  object().require<curb::AudioSource>().play_one_shot(CrashClip);
}

void FinalGameOver::playCompleteSound() {
  object().require<curb::AudioSource>().play_one_shot(levelCompleteClip);
}

void FinalGameOver::Restart() {
  loading->set_active(true);
  start_routine(Wait());
}

void FinalGameOver::mainMenu() {
  loading->set_active(true);
  start_routine(Wait1());
}

void FinalGameOver::Next() {
  // Past the last level with a successor the press does nothing: no overlay, no change to the
  // stored level.
  if (prefs(*this).get_int(keys::kLevel) > progression::kLastLevelWithNext) return;
  loading->set_active(true);
  // Stored before the wait begins, so the new number is in place when the scene loads and reads
  // it.
  progression::advance_level(prefs(*this));
  start_routine(Wait2());
}

void FinalGameOver::rateuslater() {
  // Stores nothing, so putting the rating off does not count as having rated.
  dialog->set_active(false);
}

void FinalGameOver::rateusnow() {
  curb::device(runtime()).open_link(runtime().service<StoreLinks>().gameOverRate);
  prefs(*this).set_int(keys::kRateUs, 1);
  dialog->set_active(false);
}

curb::Routine FinalGameOver::Wait() {
  return load_after_wait(scenes::kGamePlay);
}

curb::Routine FinalGameOver::Wait1() {
  return load_after_wait(scenes::kMainMenu);
}

curb::Routine FinalGameOver::Wait2() {
  return load_after_wait(scenes::kGamePlay);
}

curb::Routine FinalGameOver::load_after_wait(const char* scene) {
  // Counts game time while the loading overlay, raised by the caller, stays up.
  co_await curb::wait_seconds(kLoadSeconds);
  runtime().service<curb::SceneLoader>().load(scene);
}

}  // namespace game
