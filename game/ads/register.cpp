#include "game/ads/register.h"

#include "engine/scene/schema.h"
#include "game/ads/AdsPluginScript.h"

namespace game {

void register_ads_schemas(curb::SchemaRegistry& registry) {
  using A = AdsPluginScript;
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
}

}  // namespace game
