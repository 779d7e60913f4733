#pragma once

#include <cstdint>
#include <string>

namespace curb::adnet {

// The location the game always uses.
inline constexpr const char* kDefaultLocation = "Default";

enum class SecondaryReportKind {
  initialized,
  interstitial_failed_to_load,
  interstitial_dismissed,
  interstitial_closed,
  interstitial_clicked,
  interstitial_cached,
  should_display_interstitial,
  interstitial_displayed,
  click_failed_to_record,
  rewarded_video_failed_to_load,
  rewarded_video_dismissed,
  rewarded_video_closed,
  rewarded_video_clicked,
  rewarded_video_cached,
  should_display_rewarded_video,
  rewarded_video_completed,
  rewarded_video_displayed,
  click_paused_for_confirmation,
  will_display_video,
};
// The name a fault in a handler of this report is logged under.
const char* report_hook(SecondaryReportKind kind);

// Whether the user lets the network use personal data for behavioural ads.
enum class DataUseConsent { non_behavioural, behavioural };

// One report of the secondary network.
struct SecondaryReport {
  SecondaryReport() = default;
  SecondaryReport(SecondaryReportKind report_kind, std::string at = "", std::string error_name = "")
      : kind(report_kind), location(std::move(at)), error(std::move(error_name)) {}

  SecondaryReportKind kind = SecondaryReportKind::initialized;
  std::string location;
  // The network's name for the outcome: the start status, the load error or
  // the click error.
  std::string error;
  int amount = 0;              // rewarded video completed
  std::uint64_t question = 0;  // the display questions: what answer() refers to
};

}  // namespace curb::adnet
