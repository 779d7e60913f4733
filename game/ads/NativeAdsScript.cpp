/*
 * Requests native ads and fills the panel when one arrives. Each request has its own loader, kept
 * in a list and marked once it has reported. A loaded ad is stored, flagged as waiting and shown
 * at once; showing clears the flag, so the next activation asks for a fresh ad.
 */
#include "game/ads/NativeAdsScript.h"

#include "engine/adnet/ad_networks.h"
#include "engine/core/runtime.h"
#include "game/ads/MedaitionSetting.h"

namespace game {

namespace adnet = curb::adnet;

void NativeAdsScript::on_created() {
  RequestNativeAd();
}

// Also right after created: the first activation asks twice.
void NativeAdsScript::on_shown() {
  if (!unifiedNativeAdLoaded) RequestNativeAd();
}

void NativeAdsScript::RequestNativeAd() {
  // Answered loaders are dropped here and not in their handlers: a handler runs inside its
  // loader's own event, which would be destroyed under it.
  std::erase_if(requests_, [](const Request& r) { return r.answered; });
  auto loader = std::make_unique<adnet::AdLoader>(runtime().service<adnet::AdNetworks>().primary(),
                                                  MedaitionSetting::vexloNativeAdId);
  // The reference stays good after the move below, since moving a unique_ptr, or growing the list,
  // leaves the loader itself in place.
  adnet::AdLoader& held = *loader;
  held.on_loaded.add(
      [this, &held](const std::shared_ptr<adnet::NativeAd>& ad) {
        answered(held);
        HandleUnifiedNativeAdLoaded(ad);
      },
      *this);
  held.on_failed_to_load.add(
      [this, &held](const std::string& message) {
        answered(held);
        HandleNativeAdFailedToLoad(message);
      },
      *this);
  // The loader is stored before loading starts, so a report arriving during load already finds its
  // entry to mark.
  requests_.push_back(Request{std::move(loader)});
  held.load(adnet::AdRequest::Builder().add_test_device(MedaitionSetting::testAdDeviceId).build());
}

void NativeAdsScript::answered(const adnet::AdLoader& loader) {
  for (Request& r : requests_) {
    if (r.loader.get() == &loader) r.answered = true;
  }
}

void NativeAdsScript::HandleUnifiedNativeAdLoaded(const std::shared_ptr<adnet::NativeAd>& ad) {
  runtime().log("****************Native Ad  ----   loaded***********");
  nativeAd = ad;
  unifiedNativeAdLoaded = true;
  ShowNativeAd();
  object().require<curb::PanelGroup>().set_alpha(1);
}

void NativeAdsScript::ShowNativeAd() {
  if (!unifiedNativeAdLoaded) return;
  // Clearing the flag first makes each ad fill the panel once: a second call returns early until
  // another ad has loaded.
  unifiedNativeAdLoaded = false;
  const adnet::NativeAd& ad = *nativeAd;
  nativeAdIconImage->object().set_active(true);
  // Texts the advertiser left out empty their labels: nothing of an older ad stays.
  nativeAdHeadingText->text = ad.headline();
  nativeAdAdvertiserText->text = ad.advertiser();
  nativeAdStoreText->text = ad.store();
  nativeAdBodyText->text = ad.body();
  nativeAdIconImage->image = ad.icon().name;
  nativeAdCanvas->set_alpha(1);
  nativeAdChoicesAdImage->image = ad.ad_choices_logo().name;
  nativeAd->register_view(adnet::NativeView::icon, nativeAdIconImage->object());
  nativeAd->register_view(adnet::NativeView::ad_choices_logo, nativeAdChoicesAdImage->object());
  nativeAd->register_view(adnet::NativeView::headline, nativeAdHeadingText->object());
  nativeAd->register_view(adnet::NativeView::body, nativeAdBodyText->object());
}

// The panel and the stored ad stay as they are. There is no retry here; the next activation
// requests again if no ad is waiting.
void NativeAdsScript::HandleNativeAdFailedToLoad(const std::string& message) {
  runtime().log("Native ad failed to load: " + message);
}

}  // namespace game
