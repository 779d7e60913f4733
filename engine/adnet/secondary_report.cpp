/*
 * Gives each kind of secondary report a fixed text, which SecondaryAds passes along when it raises
 * handlers and SecondaryNetwork::inject() writes to the call log.
 */
#include "engine/adnet/secondary_report.h"

namespace curb::adnet {

// The results are string literals, so a caller may keep the pointer without copying the text. A
// new kind needs a case here and one in SecondaryAds::deliver(), which has no fallback of its own.
const char* report_hook(SecondaryReportKind kind) {
  using K = SecondaryReportKind;
  switch (kind) {
    case K::initialized:
      return "initialised report";
    case K::interstitial_failed_to_load:
      return "interstitial failed-to-load report";
    case K::interstitial_dismissed:
      return "interstitial dismissed report";
    case K::interstitial_closed:
      return "interstitial closed report";
    case K::interstitial_clicked:
      return "interstitial clicked report";
    case K::interstitial_cached:
      return "interstitial cached report";
    // The two kinds that expect an answer are worded as questions, which sets them apart from
    // plain reports in a log.
    case K::should_display_interstitial:
      return "may-display-interstitial question";
    case K::interstitial_displayed:
      return "interstitial displayed report";
    case K::click_failed_to_record:
      return "click failed-to-record report";
    case K::rewarded_video_failed_to_load:
      return "rewarded video failed-to-load report";
    case K::rewarded_video_dismissed:
      return "rewarded video dismissed report";
    case K::rewarded_video_closed:
      return "rewarded video closed report";
    case K::rewarded_video_clicked:
      return "rewarded video clicked report";
    case K::rewarded_video_cached:
      return "rewarded video cached report";
    case K::should_display_rewarded_video:
      return "may-display-rewarded-video question";
    case K::rewarded_video_completed:
      return "rewarded video completed report";
    case K::rewarded_video_displayed:
      return "rewarded video displayed report";
    case K::click_paused_for_confirmation:
      return "click paused-for-confirmation report";
    case K::will_display_video:
      return "will-display-video report";
  }
  // The switch has no default, so compilers can warn about a kind left out; only a value outside
  // the listed kinds gets here.
  return "secondary report";
}

}  // namespace curb::adnet
