#pragma once

#include <string>

#include "engine/adnet/ad_types.h"

namespace curb::adnet {

enum class PrimaryReportKind {
  loaded,
  failed_to_load,
  opening,
  closed,
  left_application,
  failed_to_show,
  earned_reward,
};
// The name a fault in a handler of this report is logged under.
const char* report_hook(PrimaryReportKind kind);

// One report of the primary network about one of its ads.
struct PrimaryReport {
  PrimaryReport() = default;
  PrimaryReport(AdId ad_id, PrimaryReportKind report_kind) : ad(ad_id), kind(report_kind) {}

  AdId ad = 0;
  PrimaryReportKind kind = PrimaryReportKind::loaded;
  std::string message;     // failed to load, failed to show
  Reward reward;           // earned reward
  AdId native_ad = 0;      // loaded, from an ad loader: the new native ad
  NativeAdContent native;  // and what it shows
};

}  // namespace curb::adnet
