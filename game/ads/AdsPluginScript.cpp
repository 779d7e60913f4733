/*
 * Runs the game's ads from one component that survives scene loads. Creation claims Instance,
 * showing and hiding set up and deactivate the delegates, and the start hook starts the primary
 * network and loads a first rewarded ad. Banners, rectangles and interstitials wait for their own
 * Request call, which must come before Show has anything to act on. Each primary-network handle is
 * owned by a unique_ptr, and null means nothing was requested or it was destroyed. The secondary
 * network keeps no handle here and is addressed by location name.
 */
#include "game/ads/AdsPluginScript.h"

#include "engine/adnet/ad_networks.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "game/ads/MedaitionSetting.h"

namespace game {

namespace adnet = curb::adnet;

void AdsPluginScript::on_created() {
  // One service per game run: a copy met in a later scene removes itself.
  if (Instance && Instance.get_if() != this) {
    // Destroys the whole object, not just this component, and returns before Instance is touched,
    // so the first copy stays registered.
    runtime().destroy(object());
    return;
  }
  Instance = this;
  object().keep_across_loads();
}

void AdsPluginScript::on_shown() {
  SetupDelegates();
}
void AdsPluginScript::on_hidden() {
  DeactivateDelegates();
}
void AdsPluginScript::on_started() {
  // A copy on its way out starts nothing.
  if (Instance.get_if() != this) return;
  InitializeMobileAds();
}

adnet::PrimaryAds& AdsPluginScript::primary() const {
  return runtime().service<adnet::AdNetworks>().primary();
}

adnet::SecondaryAds& AdsPluginScript::secondary() const {
  return runtime().service<adnet::AdNetworks>().secondary();
}

void AdsPluginScript::InitializeMobileAds() {
  primary().set_pause_in_background(true);
  primary().start(MedaitionSetting::vexloApId);
  CreateAndLoadRewardedAd();
}

adnet::AdRequest AdsPluginScript::CreateAdRequest() const {
  return adnet::AdRequest::Builder().add_test_device(MedaitionSetting::testAdDeviceId).build();
}

void AdsPluginScript::AddLog(const std::string& text) {
  runtime().log(text);
}

void AdsPluginScript::ShowInterstitial() {
  // The null test must come first: there is no handle before RequestInterstitial or after
  // DestroyInterstitial. A miss is logged but requests nothing, so callers have to request the
  // next one themselves.
  if (interstitial && interstitial->is_loaded()) {
    interstitial->show();
    return;
  }
  runtime().log("Interstitial is not ready yet");
}

void AdsPluginScript::ShowRewardedAd() {
  if (rewardedAd && rewardedAd->is_loaded()) {
    rewardedAd->show();
    return;
  }
  curb::device(runtime()).show_toast("Sorry! no Video is available Right Now Try again Later");
  // A miss starts a fresh load, so a later try can succeed. This replaces the current handle even
  // if its load is still under way.
  CreateAndLoadRewardedAd();
  runtime().log("Rewarded ad is not ready yet");
}

bool AdsPluginScript::isinterstitailaAvailable() {
  return interstitial && interstitial->is_loaded();
}

void AdsPluginScript::ShowBanner() {
  if (bannerView) bannerView->show();
}

void AdsPluginScript::HideBanner() {
  if (bannerView) bannerView->hide();
}

void AdsPluginScript::ShowRectangleAd() {
  if (rectangleAdBannerView) rectangleAdBannerView->show();
}

void AdsPluginScript::HideRectangleAd() {
  if (!rectangleAdBannerView) return;
  rectangleAdBannerView->destroy();
  // With the handle null, ShowRectangleAd does nothing until RequestRectangle makes a new one;
  // HideBanner, in contrast, keeps its view for showing again.
  rectangleAdBannerView.reset();
}

void AdsPluginScript::DestroyInterstitial() {
  if (!interstitial) return;
  interstitial->destroy();
  interstitial.reset();
}

// A request destroys the old handle (the rewarded ad's is only let go),
// creates a new one, attaches the handlers and loads with a fresh request.

void AdsPluginScript::RequestBanner() {
  if (bannerView) bannerView->destroy();
  bannerView =
      std::make_unique<adnet::BannerView>(primary(), MedaitionSetting::vexloBannerAdId,
                                          adnet::AdSize::banner(), adnet::AdPosition::top_right);
  // Handlers go on before load, so a report raised during the load already finds them.
  attach_banner_handlers(*bannerView);
  runtime().log("**************Baner Loaded*************");
  bannerView->load(CreateAdRequest());
}

void AdsPluginScript::RequestRectangle(int pos) {
  // Screens never see an ad failure: an anchor code outside 0..6 requests nothing.
  if (pos < 0 || pos > 6) return;
  // Reached only with a code in range, before the old view is destroyed: a call with 7 leaves the
  // current rectangle as it is, while 6 replaces it.
  const adnet::AdPosition anchor = adnet::position_from_code(pos);
  if (rectangleAdBannerView) rectangleAdBannerView->destroy();
  rectangleAdBannerView = std::make_unique<adnet::BannerView>(
      primary(), MedaitionSetting::vexloBannerAdId, adnet::AdSize::medium_rectangle(), anchor);
  attach_rectangle_handlers(*rectangleAdBannerView);
  rectangleAdBannerView->load(CreateAdRequest());
}

void AdsPluginScript::RequestInterstitial() {
  if (interstitial) interstitial->destroy();
  interstitial =
      std::make_unique<adnet::InterstitialAd>(primary(), MedaitionSetting::vexloIntertetitalAdId);
  attach_interstitial_handlers(*interstitial);
  interstitial->load(CreateAdRequest());
}

void AdsPluginScript::CreateAndLoadRewardedAd() {
  rewardedAd = std::make_unique<adnet::RewardedAd>(primary(), MedaitionSetting::vexloRewardedAdId);
  attach_rewarded_handlers(*rewardedAd);
  rewardedAd->load(CreateAdRequest());
}

void AdsPluginScript::RequestQuillex() {
  // Caching happens only on a call made once the network is initialized; an earlier call just
  // applies the settings below and logs the state.
  if (secondary().is_initialized()) {
    secondary().cache_interstitial(kDefaultLocation);
    return;
  }
  secondary().set_auto_cache(true);
  secondary().set_data_use_consent(adnet::DataUseConsent::behavioural);
  AddLog(std::string("Is Initialized: ") + (secondary().is_initialized() ? "True" : "False"));
}

void AdsPluginScript::ShowQuillEx() {
  secondary().show_interstitial(kDefaultLocation);
}

void show_interstitial_if_any() {
  if (AdsPluginScript* ads = AdsPluginScript::Instance.get_if()) ads->ShowInterstitial();
}

void make_ad_service(curb::Runtime& runtime) {
  // Relies on on_created having set Instance, so a service kept from an earlier scene prevents a
  // second object.
  if (AdsPluginScript::Instance) return;
  runtime.create_object("Ads").add<AdsPluginScript>();
}

}  // namespace game
