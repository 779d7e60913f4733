#pragma once

#include <memory>

#include "engine/adnet/ad_networks.h"
#include "engine/core/runtime.h"
#include "game/ads/MedaitionSetting.h"

namespace curb::testing {

// Both ad networks on frame-locked pacing, so a report arrives on a frame the
// test can name, with the primary network's test identifiers.
inline adnet::AdNetworks& start_test_ads(Runtime& rt, adnet::AdnetSettings settings) {
  game::MedaitionSetting::load({{"vexloApId", "app-test"},
                                {"vexloBannerAdId", "unit-banner"},
                                {"vexloIntertetitalAdId", "unit-interstitial"},
                                {"vexloRewardedAdId", "unit-rewarded"},
                                {"vexloNativeAdId", "unit-native"},
                                {"testAdDeviceId", "0123456789ABCDEF0123456789ABCDEF"}});
  return rt.provide(
      std::make_unique<adnet::AdNetworks>(rt, std::move(settings), adnet::Pacing::frame_locked));
}

}  // namespace curb::testing
