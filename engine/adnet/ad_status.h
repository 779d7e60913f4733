#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/adnet/ad_types.h"

namespace curb::adnet {

// An ad on screen now: what the window draws (a banner at its anchor, or a
// full-screen ad with a close button) and the console lists.
struct ShownAd {
  std::string network;  // "primary" or "secondary"
  std::string name;     // "banner#1"; for the secondary network, the location
  AdKind kind = AdKind::banner;
  AdId id = 0;  // the primary's ad; for the secondary, which of its shows
  bool full_screen = false;
  AdSize size;  // banner-kind views
  AdPosition position = AdPosition::top;
  HouseAd creative;  // what it shows
  // A rewarded ad that earns its reward: the seconds left until it does.
  std::optional<double> reward_in;
};

struct AdState {
  std::string name;
  AdKind kind = AdKind::banner;
  std::string ad_unit;
  std::string phase;  // idle, loading, loaded, failed, showing, shown
  bool visible = false;
  AdSize size;
  AdPosition position = AdPosition::top;
};

struct PrimaryStatus {
  bool started = false;
  std::string app_id;
  bool pause_in_background = false;
  std::vector<AdState> ads;
};

struct LocationState {
  std::string location;
  std::string phase;  // none, caching, cached, asking, showing
};

struct SecondaryStatus {
  bool initialized = false;
  bool auto_cache = false;
  std::string consent;  // none, behavioural, non-behavioural
  std::vector<LocationState> locations;
};

struct AdsStatus {
  PrimaryStatus primary;
  SecondaryStatus secondary;
  std::vector<ShownAd> shown;
};

nlohmann::json to_json(const AdsStatus& status);

}  // namespace curb::adnet
