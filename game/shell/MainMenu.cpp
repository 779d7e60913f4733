#include "game/shell/MainMenu.h"

#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/prefs/prefs_store.h"
#include "game/ads/AdsPluginScript.h"
#include "game/shell/progress_keys.h"
#include "game/shell/progression.h"
#include "game/shell/shell_screen.h"
#include "game/shell/store_links.h"

namespace game {

void MainMenu::on_shown() {
  curb::device(runtime()).set_never_sleep();
  rating_prompt();
}

void MainMenu::on_started() {
  shell::ads().RequestQuillex();
  shell::ads().ShowBanner();
}

void MainMenu::on_frame() {
  // Shown again every frame the key is held, so a dialog closed with No while
  // the key is still down comes straight back.
  if (curb::device(runtime()).back_held()) exitdialoge->set_active(true);
  shell::pace(check, *loadingbar);
}

// Every showing counts; the prompt opens on every third one until the player
// has rated. A rated value other than 0 or 1 neither opens nor closes it.
void MainMenu::rating_prompt() {
  curb::PrefsStore& store = prefs(*this);
  const int counter = store.get_int(keys::kShowRateDialog, keys::kShowRateDialogDefault);
  const int rated = store.get_int(keys::kAlreadyRated);
  if (rated == 1) {
    RateUsDialog->set_active(false);
  } else if (rated == 0 && counter % 3 == 0) {
    ShowRateDialog();
  }
  store.set_int(keys::kShowRateDialog, counter + 1);
}

void MainMenu::Play() {
  playClickSound();
  // The first Play of a run goes straight on; later ones show an interstitial.
  if (isfirsttimeplay) shell::ads().ShowInterstitial();
  isfirsttimeplay = true;
  check = true;
  Loading->set_active(true);
  start_routine(Wait());
}

curb::Routine MainMenu::Wait() {
  co_await shell::bar_full(loadingbar);
  VehicleSelction->set_active(true);
  vehicleselectionscript->set_active(true);
  MainMenupanel->set_active(false);
  // The quit question belongs to the menu: a back press while the bar filled
  // does not follow the player into the shop, where its buttons' menu is gone.
  exitdialoge->set_active(false);
  check = false;
  Loading->set_active(false);
  loadingbar->set_value(0);
  mainmenuscript->set_active(false);
}

void MainMenu::RateUsButton() {
  RateUsLink();
  RateUsDialog->set_active(false);
}

void MainMenu::RateUsLink() {
  prefs(*this).set_int(keys::kAlreadyRated, 1);
  playClickSound();
  open(runtime().service<StoreLinks>().store);
}

void MainMenu::MoreAppsButton() {
  playClickSound();
  open(runtime().service<StoreLinks>().developer);
}

void MainMenu::FB() {
  open(runtime().service<StoreLinks>().social);
}

void MainMenu::ExitDialogYesButton() {
  playClickSound();
  curb::device(runtime()).quit();
}

void MainMenu::ExitDialogNoButton() {
  playClickSound();
  exitdialoge->set_active(false);
}

void MainMenu::ShowRateDialog() {
  RateUsDialog->set_active(true);
}

void MainMenu::playClickSound() {
  shell::play_once(*this, click);
}

void MainMenu::open(const std::string& link) {
  curb::device(runtime()).open_link(link);
}

}  // namespace game
