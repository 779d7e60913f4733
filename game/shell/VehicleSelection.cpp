/*
 * Runs the shop screen as a loop over one index, activeObjectIdx: the arrow handlers change it,
 * and each frame redraws the cash, arrows and lock state from it and moves the camera to that
 * item. Ownership and cash live in the preferences store, so a purchase or reward only writes
 * there and the next frame shows it. Next and Back set `check` and start a routine; the frame
 * update then fills the bar, and the routine switches panels once it is full.
 */
#include "game/shell/VehicleSelection.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/prefs/prefs_store.h"
#include "game/ads/AdsPluginScript.h"
#include "game/shell/progress_keys.h"
#include "game/shell/progression.h"
#include "game/shell/shell_screen.h"

namespace game {

void VehicleSelection::on_created() {
  curb::SceneObject* camera = runtime().find_with_tag("MainCamera");
  if (!camera) throw curb::Fault("no object tagged MainCamera");
  mainCamera = camera->require<curb::Camera>();
}

void VehicleSelection::on_shown() {
  // The token is kept so that on_hidden can detach this same listener; rewards reach GiveReward
  // only while the screen is shown.
  reward_listener_ = shell::ads().onRewardedAdComplete.attach([this] { GiveReward(); });
  isLocked = false;
  curb::PrefsStore& store = prefs(*this);
  // The first item is marked owned on every showing, so setLocks never finds it locked.
  store.set_int(keys::owned_vehicle(1), 1);
  store.set_int(keys::kTexture, activeObjectIdx);
}

void VehicleSelection::on_hidden() {
  if (!reward_listener_) return;
  // The ad service may already be gone; the token is dropped either way.
  if (AdsPluginScript::Instance)
    AdsPluginScript::Instance->onRewardedAdComplete.detach(*reward_listener_);
  reward_listener_.reset();
}

void VehicleSelection::on_frame() {
  totalEarningTxt->text = std::to_string(prefs(*this).get_int(keys::kTotalEarning)) + "$";
  // The last index is size - 1: with six items the left arrow hides at 0 and the right one at 5.
  setLeftRightButtons(activeObjectIdx, 0, static_cast<int>(vehicleList.size()) - 1);
  setLocks();
  shell::pace(check, *loadingbar);
  glide_camera();
}

// The camera eases toward a point just behind the item, plus the scene's
// offset, and looks the way the item faces.
void VehicleSelection::glide_camera() {
  const curb::SceneObject& item = *curb::at(vehicleList, activeObjectIdx);
  curb::SceneObject& camera = mainCamera->object();
  const glm::vec3 target = item.position() - camera.forward() * kCameraBack + cameraOffset;
  // The share of the remaining distance covered this frame: 0.02 s gives 0.1, and from 0.2 s on
  // the cap of 1 lands on the target instead of overshooting. Rotation is not eased.
  const float share = std::min(runtime().time().delta() * kGlideSpeed, 1.0f);
  camera.set_position(camera.position() + (target - camera.position()) * share);
  camera.set_rotation(item.rotation());
}

void VehicleSelection::setLeftRightButtons(int number, int min, int max) {
  if (number != min && number != max) {
    leftButton->set_active(true);
    rightButton->set_active(true);
  }
  if (number == min) {
    leftButton->set_active(false);
    rightButton->set_active(true);
  }
  if (number == max) {
    rightButton->set_active(false);
    leftButton->set_active(true);
  }
}

void VehicleSelection::setLocks() {
  buyBtn->set_active(false);
  lockedImage->set_active(false);
  // Cleared first, so both early returns below leave the item unlocked: an index outside the six,
  // or any stored value other than 0.
  isLocked = false;
  if (activeObjectIdx < 0 || activeObjectIdx >= kItems) return;
  if (ownership(activeObjectIdx) != 0) return;
  buyBtn->set_active(true);
  lockedImage->set_active(true);
  isLocked = true;
}

int VehicleSelection::ownership(int index) const {
  return prefs(*this).get_int(keys::owned_vehicle(index + 1));
}

int VehicleSelection::charged_price(int index) const {
  // Item 0 has no price, so index 1 reads Vehicle2Price at position 0. Callers must keep the index
  // within 1 to 5, as nothing here checks it.
  const int prices[] = {Vehicle2Price, Vehicle3Price, Vehicle4Price, Vehicle5Price, Vehicle6Price};
  return prices[index - 1];
}

void VehicleSelection::RightFun() {
  runtime().log(std::to_string(activeObjectIdx));
  SettingsClickSound();
  const int count = static_cast<int>(vehicleList.size());
  activeObjectIdx = activeObjectIdx + 1 >= count ? 0 : activeObjectIdx + 1;
  show_item();
}

void VehicleSelection::LeftFun() {
  SettingsClickSound();
  activeObjectIdx =
      activeObjectIdx - 1 < 0 ? static_cast<int>(vehicleList.size()) - 1 : activeObjectIdx - 1;
  show_item();
}

void VehicleSelection::show_item() {
  // Hiding every item first means no caller has to remember which one was showing.
  for (auto& item : vehicleList) item->set_active(false);
  curb::at(vehicleList, activeObjectIdx)->set_active(true);
  vehiclepricetxt->text = std::to_string(curb::at(vehicleprice, activeObjectIdx)) + "$";
}

void VehicleSelection::NextBtnFun() {
  playClickSound();
  // Uses the flag from the latest setLocks, so a locked item leads to a dialog and never starts
  // the bar.
  if (isLocked) {
    showDialogs();
    return;
  }
  loading->set_active(true);
  // The routine waits on a bar that on_frame advances only while this is set; without it the wait
  // would not end.
  check = true;
  start_routine(waitforNext11());
}

void VehicleSelection::BackButtonFun() {
  playClickSound();
  loading->set_active(true);
  check = true;
  start_routine(waitforback());
}

// The dialog asks for strictly more cash than the price, although buying
// itself takes equal cash.
void VehicleSelection::showDialogs() {
  const int i = activeObjectIdx;
  const bool for_sale = i >= 1 && i < kItems;
  if (for_sale && charged_price(i) < prefs(*this).get_int(keys::kTotalEarning) &&
      ownership(i) != 1) {
    unlockDialog->set_active(true);
    return;
  }
  insuficientCash->set_active(true);
}

void VehicleSelection::unlockFunction() {
  // Range and cash are checked again here, on values read at the moment of purchase. With a price
  // of 120 and 150 in cash, 30 remains; with 119 nothing is written.
  const int i = activeObjectIdx;
  if (i < 1 || i >= kItems) return;
  curb::PrefsStore& store = prefs(*this);
  const int cash = store.get_int(keys::kTotalEarning);
  if (cash < charged_price(i)) return;
  store.set_int(keys::kTotalEarning, cash - charged_price(i));
  store.set_int(keys::owned_vehicle(i + 1), 1);
  // Only the button is hidden here; the lock image and isLocked follow when setLocks next reads
  // the new ownership.
  buyBtn->set_active(false);
}

void VehicleSelection::UnlockYesFun() {
  playClickSound();
  unlockFunction();
  unlockDialog->set_active(false);
}

void VehicleSelection::UnlockNoBtn() {
  playClickSound();
  unlockDialog->set_active(false);
}

void VehicleSelection::CashOKBtnFun() {
  playClickSound();
  insuficientCash->set_active(false);
}

void VehicleSelection::showAd() {
  shell::ads().ShowRewardedAd();
  playClickSound();
}

void VehicleSelection::GiveReward() {
  curb::PrefsStore& store = prefs(*this);
  store.set_int(keys::kTotalEarning, store.get_int(keys::kTotalEarning) + kRewardCash);
}

curb::Routine VehicleSelection::waitforNext11() {
  co_await shell::bar_full(loadingbar);
  curb::PrefsStore& store = prefs(*this);
  // The choice is stored before the level panel opens, counted from 1: item 2 is saved as vehicle
  // 3.
  store.set_int(keys::kVehicle, activeObjectIdx + 1);
  store.set_int(keys::kTexture, activeObjectIdx);
  LevelSelectionScript->set_active(true);
  vehcicleselectionPanel->set_active(false);
  LevelSelectionPanel->set_active(true);
  check = false;
  loading->set_active(false);
  // Back to zero for the next switch, since the wait needs the bar to climb to its full value
  // again.
  loadingbar->set_value(0);
  vehicleSelectionScript->set_active(false);
}

curb::Routine VehicleSelection::waitforback() {
  co_await shell::bar_full(loadingbar);
  vehcicleselectionPanel->set_active(false);
  mainMenuScript->set_active(true);
  LevelSelectionScript->set_active(false);
  mainMenuPanel->set_active(true);
  check = false;
  loading->set_active(false);
  loadingbar->set_value(0);
  vehicleSelectionScript->set_active(false);
}

void VehicleSelection::playClickSound() {
  shell::play_once(*this, click);
}

void VehicleSelection::SettingsClickSound() {
  shell::play_once(*this, SettingsClick);
}

}  // namespace game
