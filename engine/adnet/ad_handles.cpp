/*
 * Turns the reports that the primary network makes about an ad into events the game can listen to.
 * Each constructor has the network create the ad and gives the result to AdHandle, and from then
 * on receive is the way in for that ad's reports. Banners and interstitials share the switch in
 * AdEvents, while rewarded ads have their own.
 */
#include "engine/adnet/ad_handles.h"

namespace curb::adnet {

// Each case is the last thing done: a handler may destroy the handle.
void AdEvents::raise(Runtime& runtime, const PrimaryReport& report) {
  // The hook name goes with the event into raise, and is looked up once for all the cases.
  const char* hook = report_hook(report.kind);
  switch (report.kind) {
    case PrimaryReportKind::loaded:
      return on_loaded.raise(runtime, hook);
    case PrimaryReportKind::failed_to_load:
      return on_failed_to_load.raise(runtime, hook, report.message);
    case PrimaryReportKind::opening:
      return on_opening.raise(runtime, hook);
    case PrimaryReportKind::closed:
      return on_closed.raise(runtime, hook);
    case PrimaryReportKind::left_application:
      return on_left_application.raise(runtime, hook);
    default:
      return;  // not reports of these kinds
  }
}

BannerView::BannerView(PrimaryAds& ads, const std::string& ad_unit_id, AdSize size,
                       AdPosition position)
    : AdHandle(ads, ads.network().create_banner(ad_unit_id, size, position)) {}

void BannerView::hide() {
  // Without a network there is nothing to hide, so the call does nothing.
  if (auto* n = network()) n->hide(id());
}

void BannerView::receive(Runtime& runtime, const PrimaryReport& report) {
  AdEvents::raise(runtime, report);
}

InterstitialAd::InterstitialAd(PrimaryAds& ads, const std::string& ad_unit_id)
    : AdHandle(ads, ads.network().create_interstitial(ad_unit_id)) {}

void InterstitialAd::receive(Runtime& runtime, const PrimaryReport& report) {
  AdEvents::raise(runtime, report);
}

RewardedAd::RewardedAd(PrimaryAds& ads, const std::string& ad_unit_id)
    : AdHandle(ads, ads.network().create_rewarded(ad_unit_id)) {}

// Rewarded ads have two events that AdEvents lacks, a failed show and an earned reward, and none
// for leaving the application, so that report ends in the default case.
void RewardedAd::receive(Runtime& runtime, const PrimaryReport& report) {
  const char* hook = report_hook(report.kind);
  switch (report.kind) {
    case PrimaryReportKind::loaded:
      return on_loaded.raise(runtime, hook);
    case PrimaryReportKind::failed_to_load:
      return on_failed_to_load.raise(runtime, hook, report.message);
    case PrimaryReportKind::opening:
      return on_opening.raise(runtime, hook);
    case PrimaryReportKind::failed_to_show:
      return on_failed_to_show.raise(runtime, hook, report.message);
    case PrimaryReportKind::earned_reward:
      return on_earned_reward.raise(runtime, hook, report.reward);
    case PrimaryReportKind::closed:
      return on_closed.raise(runtime, hook);
    default:
      return;  // not a report of rewarded ads
  }
}

}  // namespace curb::adnet
