#pragma once

#include <string>

#include "engine/adnet/event.h"
#include "engine/adnet/primary_ads.h"

namespace curb::adnet {

// The reports of banner-kind views and interstitials.
struct AdEvents {
  Event<void()> on_loaded;
  Event<void(const std::string& message)> on_failed_to_load;
  Event<void()> on_opening;
  Event<void()> on_closed;
  Event<void()> on_left_application;

  void raise(Runtime& runtime, const PrimaryReport& report);
};

// A banner or a medium rectangle. Once loaded it is on screen unless hidden.
class BannerView : public AdHandle, public AdEvents {
 public:
  BannerView(PrimaryAds& ads, const std::string& ad_unit_id, AdSize size, AdPosition position);
  using AdHandle::load;
  using AdHandle::show;
  void hide();
  void destroy() { destroy_ad(); }

 private:
  void receive(Runtime& runtime, const PrimaryReport& report) override;
};

// A full-screen ad, shown at most once per load.
class InterstitialAd : public AdHandle, public AdEvents {
 public:
  InterstitialAd(PrimaryAds& ads, const std::string& ad_unit_id);
  using AdHandle::is_loaded;
  using AdHandle::load;
  using AdHandle::show;
  void destroy() { destroy_ad(); }

 private:
  void receive(Runtime& runtime, const PrimaryReport& report) override;
};

// A full-screen ad that may earn its viewer a reward. The game drops it rather
// than destroying it.
class RewardedAd : public AdHandle {
 public:
  RewardedAd(PrimaryAds& ads, const std::string& ad_unit_id);
  using AdHandle::is_loaded;
  using AdHandle::load;
  using AdHandle::show;

  Event<void()> on_loaded;
  Event<void(const std::string& message)> on_failed_to_load;
  Event<void()> on_opening;
  Event<void(const std::string& message)> on_failed_to_show;
  Event<void(const Reward& reward)> on_earned_reward;
  Event<void()> on_closed;

 private:
  void receive(Runtime& runtime, const PrimaryReport& report) override;
};

}  // namespace curb::adnet
