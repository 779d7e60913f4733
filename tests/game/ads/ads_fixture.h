/*
 * Gives an ad test a bare runtime in which the test itself decides when the networks start and
 * when a service object appears. The tests built on it start the networks first, then create the
 * service and run frames, because the service does its start-up work there. What happened is read
 * back as text through calls and log, which both hand out just what is new since they were last
 * asked.
 */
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
#include "game/ads/register.h"
#include "tests/adnet/adnet_fixture.h"
#include "tests/support/test_ads.h"

namespace game::testing {

struct AdsFixture : ::testing::Test {
  std::unique_ptr<curb::Runtime> rt_holder = std::make_unique<curb::Runtime>();
  curb::Runtime& rt = *rt_holder;

  void start_networks(curb::adnet::AdnetSettings settings = curb::adnet::instant_settings()) {
    register_ads_schemas(curb::schemas(rt));
    curb::testing::start_test_ads(rt, std::move(settings));
  }

  AdsPluginScript& service(const std::string& name = "Ads") {
    return rt.create_object(name).add<AdsPluginScript>();
  }
  curb::adnet::AdNetworks& networks() { return rt.service<curb::adnet::AdNetworks>(); }

  // Ad network calls since the previous look.
  std::vector<std::string> calls() {
    // Nothing clears the network's call log here, so calls_seen marks how far the last look got:
    // with 5 lines seen and 7 present, the last two are returned.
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
