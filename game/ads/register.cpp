/*
 * Enters the three ad components in the schema registry, tying text names to their fields and
 * operations. The names are separate strings, so renaming a C++ member does not change them, and
 * data that uses a name depends on its exact spelling, odd ones included.
 */
#include "game/ads/register.h"

#include "engine/scene/schema.h"
#include "game/ads/AdsPluginScript.h"
#include "game/ads/DemoScene.h"
#include "game/ads/NativeAdsScript.h"

namespace game {

void register_ads_schemas(curb::SchemaRegistry& registry) {
  using A = AdsPluginScript;
  // Only the two display flags and the calls meant for screens are entered; the ad handles and the
  // networks' report handlers stay reachable from code alone.
  registry.add<A>()
      .field("showInterstitial", &A::showInterstitial)
      .field("showRewardedVideo", &A::showRewardedVideo)
      .op("ShowInterstitial", &A::ShowInterstitial)
      .op("ShowRewardedAd", &A::ShowRewardedAd)
      .op("CreateAndLoadRewardedAd", &A::CreateAndLoadRewardedAd)
      .op("RequestInterstitial", &A::RequestInterstitial)
      .op("isinterstitailaAvailable", &A::isinterstitailaAvailable)
      .op("DestroyInterstitial", &A::DestroyInterstitial)
      .op("RequestBanner", &A::RequestBanner)
      .op("ShowBanner", &A::ShowBanner)
      .op("HideBanner", &A::HideBanner)
      .op("RequestRectangle", &A::RequestRectangle)
      .op("ShowRectangleAd", &A::ShowRectangleAd)
      .op("HideRectangleAd", &A::HideRectangleAd)
      .op("RequestQuillex", &A::RequestQuillex)
      .op("ShowQuillEx", &A::ShowQuillEx);

  using N = NativeAdsScript;
  // The seven fields are the panel parts that ShowNativeAd fills. The received ad and its waiting
  // flag are run-time state and are left out.
  registry.add<N>()
      .field("nativeAdCanvas", &N::nativeAdCanvas)
      .field("nativeAdIconImage", &N::nativeAdIconImage)
      .field("nativeAdChoicesAdImage", &N::nativeAdChoicesAdImage)
      .field("nativeAdHeadingText", &N::nativeAdHeadingText)
      .field("nativeAdAdvertiserText", &N::nativeAdAdvertiserText)
      .field("nativeAdStoreText", &N::nativeAdStoreText)
      .field("nativeAdBodyText", &N::nativeAdBodyText)
      .op("RequestNativeAd", &N::RequestNativeAd)
      .op("ShowNativeAd", &N::ShowNativeAd);

  // The demo buttons need no entries, as their table holds method pointers.
  registry.add<DemoScene>().op("ShowRectangleAd", &DemoScene::ShowRectangleAd);
}

}  // namespace game
