/*
 * Gives report kinds their fixed wording as string literals, so the returned pointer stays valid
 * and needs no freeing.
 */
#include "engine/adnet/primary_report.h"

namespace curb::adnet {

const char* report_hook(PrimaryReportKind kind) {
  switch (kind) {
    case PrimaryReportKind::loaded:
      return "ad loaded report";
    case PrimaryReportKind::failed_to_load:
      return "ad failed-to-load report";
    case PrimaryReportKind::opening:
      return "ad opening report";
    case PrimaryReportKind::closed:
      return "ad closed report";
    case PrimaryReportKind::left_application:
      return "ad leaving-the-application report";
    case PrimaryReportKind::failed_to_show:
      return "ad failed-to-show report";
    case PrimaryReportKind::earned_reward:
      return "ad reward report";
  }
  // Reached by a value outside the enum, or by a new kind that has no case yet.
  return "ad report";
}

}  // namespace curb::adnet
