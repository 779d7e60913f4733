#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/adnet/native_ad.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/picture.h"

namespace game {

// Fills its panel with a native ad of the primary network (icon, headline,
// advertiser, store, body, ad-choices logo) and registers the panel's parts
// with the ad, so taps on them count as taps on the ad. It loads its own ads,
// beside the ad service, with the same identifiers.
class NativeAdsScript : public curb::Component {
 public:
  static constexpr const char* kTypeName = "NativeAdsScript";

  curb::Ref<curb::PanelGroup> nativeAdCanvas;
  curb::Ref<curb::Picture> nativeAdIconImage;
  curb::Ref<curb::Picture> nativeAdChoicesAdImage;
  curb::Ref<curb::Label> nativeAdHeadingText;
  curb::Ref<curb::Label> nativeAdAdvertiserText;
  curb::Ref<curb::Label> nativeAdStoreText;
  curb::Ref<curb::Label> nativeAdBodyText;
  // The last ad received, and whether it still waits to be shown.
  std::shared_ptr<curb::adnet::NativeAd> nativeAd;
  bool unifiedNativeAdLoaded = false;

  void on_created() override;
  void on_shown() override;

  void RequestNativeAd();
  void ShowNativeAd();
  void HandleUnifiedNativeAdLoaded(const std::shared_ptr<curb::adnet::NativeAd>& ad);
  void HandleNativeAdFailedToLoad(const std::string& message);

 private:
  // A loader reports only while it is held: each is kept until its report came.
  struct Request {
    std::unique_ptr<curb::adnet::AdLoader> loader;
    bool answered = false;
  };
  void answered(const curb::adnet::AdLoader& loader);

  std::vector<Request> requests_;
};

}  // namespace game
