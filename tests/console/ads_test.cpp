/*
 * Checks the console's ads command, which answers with the ad calls and toasts since the last time
 * it was asked and with the present state of the ads. One interstitial is taken from loading to
 * showing, with a question at each stage.
 */
#include <gtest/gtest.h>

#include "engine/adnet/ad_handles.h"
#include "engine/adnet/ad_networks.h"
#include "engine/device/device.h"
#include "tests/console/console_fixture.h"

namespace curb::console::testing {
namespace {

using nlohmann::ordered_json;

class AdsConsoleTest : public ConsoleTest {
 protected:
  void SetUp() override {
    adnet::AdnetSettings settings;
    // No load time, so the ad is ready within the two frames the test runs before showing it.
    settings.primary.load_seconds = 0;
    settings.secondary.app_id = "app";
    settings.secondary.app_signature = "signature";
    networks =
        &rt.provide(std::make_unique<adnet::AdNetworks>(rt, settings, adnet::Pacing::frame_locked));
  }
  adnet::AdNetworks* networks = nullptr;
};

TEST_F(AdsConsoleTest, AdsAnswerTheCallsAndToastsSinceTheLastCallAndTheStateOfEachAd) {
  networks->primary().start("app-1");
  adnet::InterstitialAd interstitial(networks->primary(), "unit-1");
  interstitial.load(adnet::AdRequest::Builder().build());
  device(rt).show_toast("Ad is loading");

  auto first = ok("ads");
  // The first call listed comes from the fixture's setup; the test itself starts only the primary
  // network.
  EXPECT_EQ(first["calls"], ordered_json::parse(R"([
    "secondary: starting", "primary: start app-1", "primary: interstitial#1 create unit-1",
    "primary: interstitial#1 load"])"));
  EXPECT_EQ(first["toasts"], ordered_json::array({"Ad is loading"}));
  EXPECT_EQ(first["state"]["primary"]["ads"][0]["phase"], "loading");

  ok("frames 2");
  interstitial.show();
  auto second = ok("ads");
  EXPECT_EQ(second["calls"], ordered_json::array({"primary: interstitial#1 show"}));
  // The toast went out with the first answer and is not repeated.
  EXPECT_EQ(second["toasts"], ordered_json::array());
  EXPECT_EQ(second["state"]["primary"]["ads"][0]["phase"], "showing");
  EXPECT_EQ(second["state"]["shown"][0]["name"], "interstitial#1");
}

// Uses the plain console fixture, which is why the networks are absent here.
TEST_F(ConsoleTest, AdsWithoutTheNetworksIsAnError) {
  EXPECT_EQ(fail("ads"), "ads: no ad networks in this session");
}

}  // namespace
}  // namespace curb::console::testing
