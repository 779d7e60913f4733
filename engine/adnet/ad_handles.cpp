#include "engine/adnet/ad_handles.h"

namespace curb::adnet {

namespace {

// Raises the report on the handle's event for its kind, where the handle has
// one (only a rewarded ad fails to show or earns; it never leaves the
// application). Each case is the last thing done: a handler may destroy the
// handle.
template <class Handle>
void raise_report(Handle& h, Runtime& runtime, const PrimaryReport& report) {
  const char* hook = report_hook(report.kind);
  switch (report.kind) {
    case PrimaryReportKind::loaded:
      return h.on_loaded.raise(runtime, hook);
    case PrimaryReportKind::failed_to_load:
      return h.on_failed_to_load.raise(runtime, hook, report.message);
    case PrimaryReportKind::opening:
      return h.on_opening.raise(runtime, hook);
    case PrimaryReportKind::closed:
      return h.on_closed.raise(runtime, hook);
    case PrimaryReportKind::left_application:
      if constexpr (requires { h.on_left_application; }) {
        return h.on_left_application.raise(runtime, hook);
      }
      return;
    case PrimaryReportKind::failed_to_show:
      if constexpr (requires { h.on_failed_to_show; }) {
        return h.on_failed_to_show.raise(runtime, hook, report.message);
      }
      return;
    case PrimaryReportKind::earned_reward:
      if constexpr (requires { h.on_earned_reward; }) {
        return h.on_earned_reward.raise(runtime, hook, report.reward);
      }
      return;
  }
}

}  // namespace

void AdEvents::raise(Runtime& runtime, const PrimaryReport& report) {
  raise_report(*this, runtime, report);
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

void RewardedAd::receive(Runtime& runtime, const PrimaryReport& report) {
  raise_report(*this, runtime, report);
}

}  // namespace curb::adnet
