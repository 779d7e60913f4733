/*
 * Readies the ads first, so their requests are made before the delay begins, and then schedules
 * LoadSplash. The call is made by name, so the text given to call_later must stay the one
 * register.cpp binds to the method.
 */
#include "game/shell/SplashController.h"

#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/schema.h"
#include "game/ads/AdsPluginScript.h"
#include "game/shell/progress_keys.h"
#include "game/shell/shell_screen.h"

namespace game {

void SplashController::on_started() {
  curb::device(runtime()).set_never_sleep();
  AdsPluginScript& service = shell::ads();
  service.CreateAndLoadRewardedAd();
  service.RequestBanner();
  service.RequestQuillex();
  service.RequestInterstitial();
  // Game time: a paused splash does not move on.
  curb::call_later(*this, "LoadSplash", kSplashSeconds);
}

void SplashController::LoadSplash() {
  runtime().service<curb::SceneLoader>().load_background(scenes::kMainMenu);
}

}  // namespace game
