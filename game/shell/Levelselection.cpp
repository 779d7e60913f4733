/*
 * Lets the player choose a level, stores the choice and loads its scene, or returns to the
 * previous panel. Both ways of choosing end in nextButtonFunction, which stops at a locked level
 * and otherwise starts the background load. The loading bar has two drivers: Wait sets it from the
 * load's progress, while going back leaves it to on_frame's pacing, switched by check.
 */
#include "game/shell/Levelselection.h"

#include <charconv>

#include "engine/core/runtime.h"
#include "engine/prefs/prefs_store.h"
#include "engine/scene/scene_loader.h"
#include "game/ads/AdsPluginScript.h"
#include "game/shell/progress_keys.h"
#include "game/shell/progression.h"
#include "game/shell/shell_screen.h"

namespace game {
namespace {

// The whole text as a decimal number, or a Fault that ends the button's step.
int parse_level(const std::string& text) {
  int number = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  // "12" gives 12; "12a" stops early, " 3" does not parse and a number too large for int reports
  // an error, so those three throw.
  if (error != std::errc() || stop != end || text.empty()) {
    throw curb::Fault("LoadLevel: \"" + text + "\" is not a level number");
  }
  return number;
}

}  // namespace

void Levelselection::on_shown() {
  curb::PrefsStore& store = prefs(*this);
  // A stored 0 means that nothing is unlocked yet; level 1 is then opened, so the count is at
  // least 1 after a first showing.
  if (store.get_int(keys::kUnlockedLevel) == 0) {
    store.set_int(keys::kUnlockedLevel, 1);
    store.set_string(keys::kFirstRun, "1 0");
  }
  unlockLevelNum = store.get_int(keys::kUnlockedLevel);
  levelNum = 1;
  unlockLevels(unlockLevelNum);
}

void Levelselection::on_frame() {
  shell::pace(check, *loadingbar);
}

void Levelselection::LoadLevel(const std::string& levelName) {
  playClickSound();
  // Throws on bad text before anything is stored, leaving the previous choice in place.
  levelNum = parse_level(levelName);
  runtime().log(std::to_string(levelNum));
  prefs(*this).set_int(keys::kLevel, levelNum);
  lockDialog->set_active(locked());
  nextButtonFunction();
}

void Levelselection::selectlevel() {
  prefs(*this).set_int(keys::kLevel, levelNum);
  if (locked()) runtime().log(std::to_string(levelNum));
  lockDialog->set_active(locked());
  nextButtonFunction();
}

void Levelselection::nextButtonFunction() {
  playClickSound();
  if (locked()) {
    lockDialog->set_active(true);
    return;
  }
  shell::ads().ShowQuillEx();
  loading->set_active(true);
  start_routine(Wait());
}

curb::Routine Levelselection::Wait() {
  auto load = runtime().service<curb::SceneLoader>().load_background(scenes::level(levelNum));
  load->set_allow_activation(true);
  // Polls once per frame, yielding in between so that the bar can be drawn while the scene loads.
  while (!load->done()) {
    loadingbar->set_value(load->progress() * shell::kBarFull);
    co_await curb::next_frame();
  }
  // A level whose scene will not load leaves the player on this screen rather
  // than under a loading overlay that never goes away.
  if (!load->failed()) co_return;
  loading->set_active(false);
  loadingbar->set_value(0);
}

void Levelselection::OkButtonClick() {
  playClickSound();
  lockDialog->set_active(false);
}

void Levelselection::BackButton() {
  shell::ads().ShowInterstitial();
  playClickSound();
  loading->set_active(true);
  check = true;
  start_routine(WaitforBack());
}

curb::Routine Levelselection::WaitforBack() {
  // Holds the panel change back until the bar is full; the overlay, bar and check are then reset
  // for the next showing.
  co_await shell::bar_full(loadingbar);
  levelSelectionPanel->set_active(false);
  VSPanel->set_active(true);
  VSSScript->set_active(true);
  check = false;
  loading->set_active(false);
  loadingbar->set_value(0);
  levelSelectionScript->set_active(false);
}

void Levelselection::unlocklevelbutton() {
  playClickSound();
  curb::PrefsStore& store = prefs(*this);
  store.set_int(keys::kUnlockedLevel, store.get_int(keys::kUnlockedLevel) + 1);
  store.set_int(keys::kUnlockLevelAdd, 1);
  // Read back after the write so that the field matches the store: a stored 4 becomes 5, and
  // buttons 0 to 4 lose their locks.
  unlockLevelNum = store.get_int(keys::kUnlockedLevel);
  unlockLevels(unlockLevelNum);
}

// Only ever opens locks: no level closes again.
void Levelselection::unlockLevels(int num) {
  // Stops at the shorter of the two: with 10 buttons, a count of 12 opens 10. The lock is the
  // first child of each button's object.
  for (int i = 0; i < num && i < static_cast<int>(levelButton.size()); ++i) {
    curb::at(levelButton, i)->object().child(0).set_active(false);
  }
}

void Levelselection::playClickSound() {
  shell::play_once(*this, click);
}

}  // namespace game
