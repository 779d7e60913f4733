#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace game {

// The primary ad network's identifiers. Their values are settings (the "ads"
// section of settings.json), set once at start-up and never changed after.
class MedaitionSetting {
 public:
  static inline std::string vexloApId;
  static inline std::string vexloBannerAdId;
  static inline std::string vexloIntertetitalAdId;
  static inline std::string vexloRewardedAdId;
  static inline std::string vexloNativeAdId;
  static inline std::string testAdDeviceId;

  // Reads the six identifiers; a std::runtime_error naming the missing or
  // malformed one (the test device id is 32 upper-case hexadecimal characters).
  static void load(const nlohmann::json& ads_section);
};

}  // namespace game
