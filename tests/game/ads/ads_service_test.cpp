/*
 * Drives the ad service against simulated networks and judges it by the network calls, debug lines
 * and ad state it leaves behind. The service tests start the networks, create the service and run
 * a few frames so that it starts, and where the start-up noise would disturb a check they throw it
 * away with calls and log first. Loads and events arrive on later frames, so a check made before
 * the next frame sees what the service did by itself, and a check after it sees the network's
 * answer. The last test needs no runtime and covers the settings loader.
 */
#include <gtest/gtest.h>

#include "game/ads/MedaitionSetting.h"
#include "tests/game/ads/ads_fixture.h"

namespace game {
namespace {

using testing::AdsFixture;
using Lines = std::vector<std::string>;

TEST_F(AdsFixture, ASecondServiceRemovesItselfAndTheFirstKeepsItsAdsAndListeners) {
  start_networks();
  AdsPluginScript& first = service("Ads");
  int rewards = 0;
  first.onRewardedAdComplete.attach([&] { ++rewards; });
  rt.run_frames(3);
  first.RequestInterstitial();
  rt.run_frames(2);
  ASSERT_TRUE(first.isinterstitailaAvailable());

  // The first scene loaded again brings its own copy of the service.
  calls();
  // The Ref does not keep the object alive: it turns false once the copy is destroyed, which is
  // how the removal becomes visible one frame later.
  curb::Ref<curb::SceneObject> copy(service("Ads").object());
  rt.run_frame();
  EXPECT_FALSE(copy);
  const auto made = calls();
  EXPECT_TRUE(made.empty()) << made.front();  // the copy started nothing
  EXPECT_EQ(AdsPluginScript::Instance.get_if(), &first);
  EXPECT_TRUE(first.isinterstitailaAvailable());
  // The one listener is the counter attached above, so the copy neither cleared the first
  // service's list nor added to it.
  EXPECT_EQ(first.onRewardedAdComplete.size(), 1u);
  EXPECT_TRUE(first.object().kept_across_loads());
  EXPECT_TRUE(rt.error_log().lines().empty()) << rt.error_log().lines().front();
}

TEST_F(AdsFixture, RewardedAdNotReadyShowsTheToastLoadsAgainAndCreditsNothing) {
  auto settings = curb::adnet::instant_settings();
  settings.primary.fill_rate = 0;  // nothing ever loads at first
  start_networks(settings);
  AdsPluginScript& ads = service();
  int rewards = 0;
  ads.onRewardedAdComplete.attach([&] { ++rewards; });
  rt.run_frames(2);
  calls();
  log();

  ads.ShowRewardedAd();
  // No frame has run since ShowRewardedAd, so the new load is asked for inside that very call and
  // not by a later event.
  EXPECT_TRUE(has(calls(), "load"));
  const Lines lines = log();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Rewarded ad is not ready yet");
  ASSERT_NE(curb::device(rt).current_toast(), nullptr);
  EXPECT_EQ(curb::device(rt).current_toast()->text,
            "Sorry! no Video is available Right Now Try again Later");
  // Three more frames give a late event its chance to arrive; the reward count must still be zero
  // after them.
  rt.run_frames(3);
  EXPECT_EQ(rewards, 0);
}

TEST_F(AdsFixture, ALoadedRewardedAdRaisesTheRewardOnceAndLoadsTheNextAfterClosing) {
  start_networks();
  AdsPluginScript& ads = service();
  int rewards = 0;
  ads.onRewardedAdComplete.attach([&] { ++rewards; });
  rt.run_frames(3);  // started: the network starts and a rewarded ad loads
  log();
  ads.ShowRewardedAd();
  rt.run_frames(3);
  // The ad is still open at this point: the reward comes while it is on screen, not when it is
  // closed. The same count is checked again after closing, which must not credit a second time.
  EXPECT_EQ(rewards, 1);
  const Lines shown = log();
  EXPECT_TRUE(has(shown, "HandleRewardedAdOpening event received"));
  EXPECT_TRUE(has(shown, "HandleRewardedAdRewarded event received for 10 coins"));
  calls();
  networks().close_full_screen();
  rt.run_frames(3);
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(has(log(), "HandleRewardedAdClosed event received"));
  EXPECT_TRUE(has(calls(), "load"));
  // The rewarded ad held now is the next one, loaded during the three frames after closing, so the
  // player can ask for another without waiting for a failed try.
  EXPECT_TRUE(ads.rewardedAd->is_loaded());
}

TEST_F(AdsFixture, ATinyRewardIsLoggedAsAPlainDecimal) {
  auto settings = curb::adnet::instant_settings();
  // Default stream formatting would turn this amount into 1e-07, so it shows whether the log line
  // spells out all seven decimals.
  settings.primary.reward = {"gems", 1e-7};
  start_networks(settings);
  AdsPluginScript& ads = service();
  rt.run_frames(3);
  log();
  ads.ShowRewardedAd();
  rt.run_frames(3);
  EXPECT_TRUE(has(log(), "HandleRewardedAdRewarded event received for 0.0000001 gems"));
}

TEST_F(AdsFixture, InterstitialNotReadyLogsAndRequestsNothing) {
  start_networks();
  AdsPluginScript& ads = service();
  rt.run_frames(2);
  calls();
  log();
  ads.ShowInterstitial();
  // The comparison is exact: one line and nothing else. Unlike a rewarded ad that is not ready, an
  // interstitial that is not ready asks for no new load, so the caller must request one.
  EXPECT_EQ(log(), (Lines{"Interstitial is not ready yet"}));
  EXPECT_TRUE(calls().empty());
}

TEST_F(AdsFixture, AClosedInterstitialLogsAfterItsNextRequestIsOnItsWay) {
  start_networks();
  AdsPluginScript& ads = service();
  rt.run_frames(2);
  ads.RequestInterstitial();
  rt.run_frames(2);
  ads.ShowInterstitial();
  rt.run_frames(2);
  calls();
  log();
  networks().close_full_screen();
  rt.run_frames(2);
  EXPECT_TRUE(has(calls(), "load"));
  // Being the last line is the point: whatever the follow-up request logs has to come before the
  // closing line, so the request is made first inside the closing handler.
  EXPECT_EQ(log().back(), "HandleInterstitialClosed event received");
  rt.run_frames(2);
  EXPECT_TRUE(ads.isinterstitailaAvailable());
}

TEST_F(AdsFixture, SecondaryNetworkConfiguresBeforeItStartsAndCachesQuietlyAfter) {
  auto settings = curb::adnet::instant_settings();
  // A start that takes a whole second leaves room to make a request before the network is ready;
  // one frame later it still reports False.
  settings.secondary.start_seconds = 1.0;
  start_networks(settings);
  AdsPluginScript& ads = service();
  rt.run_frame();
  log();
  ads.RequestQuillex();
  EXPECT_EQ(log(), (Lines{"Is Initialized: False"}));
  rt.run_frames(70);
  EXPECT_TRUE(has(log(), "didInitialize: Success"));
  ads.RequestQuillex();
  // Once the network has started, the request itself writes nothing. The line about the cached ad
  // belongs to an event that arrives in the frames after it.
  EXPECT_TRUE(log().empty());
  rt.run_frames(2);
  EXPECT_EQ(log(), (Lines{"didCacheInterstitial: Default"}));
}

TEST_F(AdsFixture, RequestingARectangleDestroysTheShownOneAndLeavesTheBannerAlone) {
  start_networks();
  AdsPluginScript& ads = service();
  rt.run_frames(2);
  ads.RequestBanner();
  EXPECT_TRUE(has(log(), "**************Baner Loaded*************"));
  ads.RequestRectangle(4);
  rt.run_frames(2);
  ads.ShowRectangleAd();
  rt.run_frame();
  calls();
  ads.RequestRectangle(4);
  const Lines made = calls();
  ASSERT_GE(made.size(), 2u);
  // The order is fixed: the old rectangle goes first and the new one is created second, so two
  // rectangles never exist together. The banner has the number 1 because it was requested first,
  // and no destroy call may name it.
  EXPECT_TRUE(has({made[0]}, "destroy"));
  EXPECT_TRUE(has({made[1]}, "create unit-banner"));
  EXPECT_FALSE(has(made, "banner#1 destroy"));
  calls();
  ads.RequestRectangle(7);  // no such anchor: nothing happens, nothing is thrown
  EXPECT_TRUE(calls().empty());
}

TEST_F(AdsFixture, HidingTheRectangleDestroysItAndShowingFindsNothing) {
  start_networks();
  AdsPluginScript& ads = service();
  rt.run_frames(2);
  ads.RequestRectangle(4);
  rt.run_frames(2);
  ads.HideRectangleAd();
  // Hiding also clears the pointer, so the later show has no view to act on and makes no network
  // call, not even a failing one.
  EXPECT_EQ(ads.rectangleAdBannerView, nullptr);
  calls();
  ads.ShowRectangleAd();
  EXPECT_TRUE(calls().empty());
}

TEST_F(AdsFixture, TheSecondaryHandlersFollowTheEnabledFlag) {
  auto settings = curb::adnet::instant_settings();
  settings.secondary.start_seconds = 0.5;
  start_networks(settings);
  AdsPluginScript& ads = service();
  // The network finishes starting during the 60 frames in which the service is disabled, so its
  // event finds no handler and no line is written. After enabling, new events are logged again.
  ads.set_enabled(false);
  rt.run_frames(60);
  EXPECT_FALSE(has(log(), "didInitialize"));
  ads.set_enabled(true);
  ads.RequestQuillex();
  rt.run_frames(3);
  EXPECT_TRUE(has(log(), "didCacheInterstitial: Default"));
}

TEST(MedaitionSettingTest, RejectsAMalformedTestDevice) {
  const nlohmann::json base = {
      {"vexloApId", "a"},         {"vexloBannerAdId", "b"}, {"vexloIntertetitalAdId", "c"},
      {"vexloRewardedAdId", "d"}, {"vexloNativeAdId", "e"}, {"testAdDeviceId", ""}};
  // Three ways to be malformed: lower-case letters in the first half, 4 characters instead of 32,
  // and the right length with a final G, which is no hexadecimal digit.
  for (const char* bad :
       {"0123456789abcdef0123456789ABCDEF", "0123", "0123456789ABCDEF0123456789ABCDEG"}) {
    nlohmann::json s = base;
    s["testAdDeviceId"] = bad;
    EXPECT_THROW(MedaitionSetting::load(s), std::runtime_error) << bad;
  }
  nlohmann::json missing = base;
  missing.erase("vexloApId");
  // The device id is well formed this time, so that the rejection is down to the erased key and
  // not to the id.
  missing["testAdDeviceId"] = "0123456789ABCDEF0123456789ABCDEF";
  EXPECT_THROW(MedaitionSetting::load(missing), std::runtime_error);
}

}  // namespace
}  // namespace game
