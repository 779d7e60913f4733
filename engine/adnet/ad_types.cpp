/*
 * Gives ad kinds and screen positions their printed names, turns the game's anchor codes into
 * positions, and collects test devices for a request.
 */
#include "engine/adnet/ad_types.h"

#include "engine/core/fault.h"

namespace curb::adnet {

const char* kind_name(AdKind kind) {
  switch (kind) {
    case AdKind::banner:
      return "banner";
    case AdKind::interstitial:
      return "interstitial";
    case AdKind::rewarded:
      return "rewarded";
    case AdKind::native:
      return "native";
  }
  // Reached only by a value outside the enum; with no default case, compilers can warn when a new
  // kind is not listed.
  return "?";
}

AdPosition position_from_code(int code) {
  // The cast itself accepts 7 as readily as 6, so the range is checked first.
  if (code < 0 || code > 6) throw Fault("no screen anchor code " + std::to_string(code));
  return static_cast<AdPosition>(code);
}

const char* position_name(AdPosition position) {
  switch (position) {
    case AdPosition::top:
      return "top";
    case AdPosition::bottom:
      return "bottom";
    case AdPosition::top_left:
      return "top-left";
    case AdPosition::top_right:
      return "top-right";
    case AdPosition::bottom_left:
      return "bottom-left";
    case AdPosition::bottom_right:
      return "bottom-right";
    case AdPosition::center:
      return "centre";
  }
  return "?";
}

AdRequest::Builder& AdRequest::Builder::add_test_device(std::string device_id) {
  test_devices_.push_back(std::move(device_id));
  return *this;
}

}  // namespace curb::adnet
