#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/adnet/ad_handles.h"
#include "engine/adnet/ad_types.h"
#include "engine/core/component.h"
#include "engine/core/instance_ref.h"
#include "engine/core/ref.h"
#include "game/ads/RewardNotification.h"

namespace curb::adnet {
class PrimaryAds;
class SecondaryAds;
}  // namespace curb::adnet

namespace game {

// The one ad service every screen calls: fire-and-forget requests and shows of
// both networks' ads, and the reward notification. It lives for the whole run
// on an object kept across scene loads; a second copy removes itself.
class AdsPluginScript : public curb::Component {
 public:
  static constexpr const char* kTypeName = "AdsPluginScript";
  static constexpr const char* kDefaultLocation = "Default";

  static inline curb::InstanceRef<AdsPluginScript> Instance;

  RewardNotification onRewardedAdComplete;
  std::unique_ptr<curb::adnet::BannerView> bannerView;
  std::unique_ptr<curb::adnet::BannerView> rectangleAdBannerView;
  std::unique_ptr<curb::adnet::InterstitialAd> interstitial;
  std::unique_ptr<curb::adnet::RewardedAd> rewardedAd;
  // The answers to the secondary network's display questions.
  bool showInterstitial = true;
  bool showRewardedVideo = true;

  void on_created() override;
  void on_shown() override;
  void on_started() override;
  void on_hidden() override;

  // What the screens call.
  void ShowInterstitial();
  void ShowRewardedAd();
  void CreateAndLoadRewardedAd();
  void RequestInterstitial();
  bool isinterstitailaAvailable();
  void DestroyInterstitial();
  void RequestBanner();
  void ShowBanner();
  void HideBanner();
  void RequestRectangle(int pos);
  void ShowRectangleAd();
  void HideRectangleAd();
  void RequestQuillex();
  void ShowQuillEx();

  void InitializeMobileAds();
  curb::adnet::AdRequest CreateAdRequest() const;
  void AddLog(const std::string& text);
  void SetupDelegates();
  void DeactivateDelegates();

  // Primary network reports.
  void HandleAdLoaded();
  void HandleAdFailedToLoad(const std::string& message);
  void HandleAdOpened();
  void HandleAdClosed();
  void HandleAdLeftApplication();
  void HandleRectangleAdLoaded();
  void HandleRectangleAdFailedToLoad(const std::string& message);
  void HandleRectangleAdOpened();
  void HandleRectangleAdClosed();
  void HandleRectangleAdLeftApplication();
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const std::string& message);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleInterstitialLeftApplication();
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const std::string& message);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const std::string& message);
  void HandleUserEarnedReward(const curb::adnet::Reward& reward);
  void HandleRewardedAdClosed();

  // Secondary network reports.
  void didInitialize(const std::string& status);
  void didFailToLoadInterstitial(const std::string& location, const std::string& error);
  void didDismissInterstitial(const std::string& location);
  void didCloseInterstitial(const std::string& location);
  void didClickInterstitial(const std::string& location);
  void didCacheInterstitial(const std::string& location);
  bool shouldDisplayInterstitial(const std::string& location);
  void didDisplayInterstitial(const std::string& location);
  void didFailToRecordClick(const std::string& location, const std::string& error);
  void didFailToLoadRewardedVideo(const std::string& location, const std::string& error);
  void didDismissRewardedVideo(const std::string& location);
  void didCloseRewardedVideo(const std::string& location);
  void didClickRewardedVideo(const std::string& location);
  void didCacheRewardedVideo(const std::string& location);
  bool shouldDisplayRewardedVideo(const std::string& location);
  void didCompleteRewardedVideo(const std::string& location, int amount);
  void didDisplayRewardedVideo(const std::string& location);
  void didPauseClickForConfirmation();
  void willDisplayVideo(const std::string& location);

 private:
  curb::adnet::PrimaryAds& primary() const;
  curb::adnet::SecondaryAds& secondary() const;
  void attach_banner_handlers(curb::adnet::BannerView& view);
  void attach_rectangle_handlers(curb::adnet::BannerView& view);
  void attach_interstitial_handlers(curb::adnet::InterstitialAd& ad);
  void attach_rewarded_handlers(curb::adnet::RewardedAd& ad);

  // Detaching on disable: one remover per attached secondary handler.
  std::vector<std::function<void()>> detachers_;
};

// Shows an interstitial through the ad service when there is one; a level
// started without the service (a test's own scene) carries on without ads.
void show_interstitial_if_any();

// The object the first scene keeps for the whole run with the ad service on
// it, for a run that starts in a later scene; nothing when there is one.
void make_ad_service(curb::Runtime& runtime);

}  // namespace game
