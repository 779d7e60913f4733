#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/adnet/ad_types.h"

namespace curb::adnet {

// How the primary network behaves, so that every path of the game's ad code can
// be reached. Times are real seconds.
struct PrimarySettings {
  // The network's name in its call log lines and on what it shows.
  static constexpr const char* kNetwork = "primary";
  double load_seconds = 1.0;  // from a load to its loaded or failed report
  double failure_rate = 0.0;  // share of loads that fail outright
  std::string failure_message = "Network Error";
  double fill_rate = 1.0;  // share of the other loads that get an ad
  std::string no_fill_message = "No fill";
  double show_seconds = 5.0;       // a full-screen ad closes itself; 0: only on close()
  double show_failure_rate = 0.0;  // share of rewarded shows that fail
  std::string show_failure_message = "Internal error";
  bool reward_granted = true;   // whether watching a rewarded ad earns its reward
  double reward_seconds = 5.0;  // watching time before the reward is earned
  Reward reward{"coins", 10};
  // Served in turn; never empty.
  std::vector<NativeAdContent> native_ads{
      {"Curbstone Racing", "Curbstone Studio", "Play Store", "Race the city's streets tonight.",
       AdPicture{"native-icon", 128, 128}, AdPicture{"ad-choices", 40, 15}}};
};

// How the secondary network behaves. It starts itself with its own credentials,
// which never leave this struct.
struct SecondarySettings {
  static constexpr const char* kNetwork = "secondary";
  std::string app_id;
  std::string app_signature;
  double start_seconds = 2.0;  // from launch to initialised
  double load_seconds = 1.0;   // from a cache request to cached or failed
  double fill_rate = 1.0;
  std::string load_error = "NoAdFound";
  double show_seconds = 5.0;       // an interstitial closes itself; 0: only on close()
  std::string click_record_error;  // when set, every click fails to record with it
};

struct AdnetSettings {
  std::uint64_t seed = 1;
  // What both networks show, taken in turn; never empty.
  std::vector<HouseAd> house_ads{{"Curbstone Racing", "Race the city's streets tonight.",
                                  "house-racing-banner", "house-racing-full"}};
  PrimarySettings primary;
  SecondarySettings secondary;

  // The "adnet" section of the settings file. Missing keys keep their defaults;
  // an unknown key or a value of the wrong kind is a SettingsError naming it.
  static AdnetSettings from_json(const nlohmann::json& section);
};

// Names the JSON path and what was expected, never the value found (the
// secondary network's credentials live in the same section).
class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace curb::adnet
