#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/adnet/ad_networks.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/scene/schema.h"
#include "game/ads/AdsPluginScript.h"
#include "game/ads/MedaitionSetting.h"
#include "game/ads/register.h"
#include "tests/adnet/adnet_fixture.h"

namespace game::testing {

struct AdsFixture : ::testing::Test {
  std::unique_ptr<curb::Runtime> rt_holder = std::make_unique<curb::Runtime>();
  curb::Runtime& rt = *rt_holder;

  void start_networks(curb::adnet::AdnetSettings settings = curb::adnet::instant_settings()) {
    MedaitionSetting::load({{"vexloApId", "app-test"},
                            {"vexloBannerAdId", "unit-banner"},
                            {"vexloIntertetitalAdId", "unit-interstitial"},
                            {"vexloRewardedAdId", "unit-rewarded"},
                            {"vexloNativeAdId", "unit-native"},
                            {"testAdDeviceId", "0123456789ABCDEF0123456789ABCDEF"}});
    register_ads_schemas(curb::schemas(rt));
    rt.provide(std::make_unique<curb::adnet::AdNetworks>(rt, std::move(settings),
                                                         curb::adnet::Pacing::frame_locked));
  }

  AdsPluginScript& service(const std::string& name = "Ads") {
    return rt.create_object(name).add<AdsPluginScript>();
  }
  curb::adnet::AdNetworks& networks() { return rt.service<curb::adnet::AdNetworks>(); }

  // Ad network calls since the previous look.
  std::vector<std::string> calls() {
    auto all = networks().calls().lines();
    std::vector<std::string> fresh(all.begin() + static_cast<long>(calls_seen), all.end());
    calls_seen = all.size();
    return fresh;
  }
  std::size_t calls_seen = 0;
  std::vector<std::string> log() { return rt.debug_log().take_new(); }
  static bool has(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
};

}  // namespace game::testing
