/*
 * Checks the primary ad network's identifiers and copies them into static fields, which the ad
 * code reads without further checks. The first bad value ends the load with an error giving its
 * path. Loading must therefore come before the first ad request.
 */
#include "game/ads/MedaitionSetting.h"

#include <algorithm>
#include <stdexcept>

namespace game {

namespace {

std::string read_id(const nlohmann::json& section, const char* key) {
  // The order matters: the key is looked up only once the section is known to be an object that
  // contains it, because indexing a const json with a missing key is undefined.
  if (!section.is_object() || !section.contains(key) || !section[key].is_string() ||
      section[key].get<std::string>().empty()) {
    throw std::runtime_error(std::string("/ads/") + key + ": expected a non-empty text");
  }
  return section[key].get<std::string>();
}

bool is_device_id(const std::string& id) {
  return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
         });
}

}  // namespace

void MedaitionSetting::load(const nlohmann::json& ads_section) {
  const std::string device = read_id(ads_section, "testAdDeviceId");
  if (!is_device_id(device)) {
    throw std::runtime_error("/ads/testAdDeviceId: expected 32 upper-case hexadecimal characters");
  }
  // The device id is checked before the first assignment, so a malformed one leaves all six fields
  // as they were.
  vexloApId = read_id(ads_section, "vexloApId");
  vexloBannerAdId = read_id(ads_section, "vexloBannerAdId");
  vexloIntertetitalAdId = read_id(ads_section, "vexloIntertetitalAdId");
  vexloRewardedAdId = read_id(ads_section, "vexloRewardedAdId");
  vexloNativeAdId = read_id(ads_section, "vexloNativeAdId");
  testAdDeviceId = device;
}

}  // namespace game
