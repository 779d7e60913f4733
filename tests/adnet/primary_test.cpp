/*
 * Exercises the primary ad network through the same handles a game uses, from load and show to the
 * reports a watcher collects. Most tests set rates and durations, call start(), make a handle,
 * step frames and compare the collected strings in order. Two delays shape the frame counts: the
 * network does its work during a frame, and the game hears of it at the start of the next. State
 * read straight from the network, such as is_loaded() or the list of shown ads, is therefore a
 * frame ahead of the reports. Settings have to be changed before start() to count.
 */
#include <gtest/gtest.h>

#include "adnet_fixture.h"

namespace curb::adnet {
namespace {

using Reports = std::vector<std::string>;

// Adds nothing to the shared fixture; it only groups these tests under their own suite name.
class PrimaryTest : public AdnetTest {};

TEST_F(PrimaryTest, LoadedReportRunsOnTheMainThreadOnlyAfterAFrame) {
  start();
  BannerView banner(primary(), "banner-unit", AdSize::banner(), AdPosition::top_right);
  seen.watch(banner, "banner");
  banner.load(request());

  rt.run_frame();  // the network reports during this frame...
  EXPECT_TRUE(seen.reports.empty());
  rt.run_frame();  // ...and the game hears of it at the start of the next one
  EXPECT_EQ(seen.reports, Reports{"banner loaded"});
  ASSERT_EQ(seen.threads.size(), 1u);
  EXPECT_EQ(seen.threads[0], main_thread);
}

TEST_F(PrimaryTest, RawReportsArriveOnTheWorkerThread) {
  CallLog log;
  // Built directly, without the layer that carries reports over to the main thread, so the
  // listener is called where the network itself runs.
  PrimaryNetwork network(log, instant_settings().primary, 1, Pacing::frame_locked);
  std::vector<std::thread::id> threads;
  network.set_listener(
      [&](const PrimaryReport&) { threads.push_back(std::this_thread::get_id()); });
  const AdId ad = network.create_interstitial("unit");
  network.load(ad, AdRequest::Builder().build());

  EXPECT_TRUE(threads.empty()) << "nothing fires outside settle()";
  // settle() has to return only after the worker has finished its due work, because the vector the
  // listener fills is read right below without a lock.
  network.worker().settle();
  ASSERT_EQ(threads.size(), 1u);
  EXPECT_NE(threads[0], std::this_thread::get_id());
  EXPECT_TRUE(network.is_loaded(ad));
}

TEST_F(PrimaryTest, LoadOutcomesFollowTheSettings) {
  struct Case {
    const char* what;
    double failure_rate;
    double fill_rate;
    Reports expected;
    bool loaded;
  };
  // Rates of 0 and 1 leave nothing to chance, so no case depends on the seed. The last row sets
  // both rates to 1 and expects the failure, which pins the order: failure is decided before fill.
  const Case cases[] = {
      {"fills", 0, 1, {"ad loaded"}, true},
      {"no fill", 0, 0, {"ad failed to load: No fill"}, false},
      {"failure wins over fill", 1, 1, {"ad failed to load: Network Error"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    settings.primary.failure_rate = c.failure_rate;
    settings.primary.fill_rate = c.fill_rate;
    // Started anew in each pass, after the rates are set, so every case runs on its own settings.
    start();
    Seen local;
    InterstitialAd ad(primary(), "unit");
    local.watch(ad, "ad");
    ad.load(request());
    // One frame for the network to settle the load and one for the report to reach the game.
    rt.run_frames(2);
    EXPECT_EQ(local.reports, c.expected);
    for (std::thread::id t : local.threads) EXPECT_EQ(t, main_thread);
    EXPECT_EQ(ad.is_loaded(), c.loaded);
  }
}

TEST_F(PrimaryTest, LoadLatencyIsCountedInRealSecondsWhileTheGameIsPaused) {
  settings.primary.load_seconds = 1.0;
  start();
  rt.manual_clock()->set_frame_seconds(0.25);
  // Game time stands still from here on, so a load timed by it would never finish. Real time still
  // moves 0.25 s a frame, which makes the 1 s load due after 4 frames.
  rt.time().set_time_scale(0);
  InterstitialAd ad(primary(), "unit");
  seen.watch(ad, "ad");
  ad.load(request());

  rt.run_frames(4);  // 1 s passes during the fourth frame
  EXPECT_TRUE(seen.reports.empty());
  // The handle asks the network for its state, so it is already loaded while the report still
  // waits for the next frame.
  EXPECT_TRUE(ad.is_loaded());
  rt.run_frame();
  EXPECT_EQ(seen.reports, Reports{"ad loaded"});
}

TEST_F(PrimaryTest, RewardIsEarnedOnlyWhenGrantedAndWatchedLongEnough) {
  struct Case {
    const char* what;
    bool granted;
    bool close_early;
    Reports expected;
  };
  const Case cases[] = {
      {"granted", true, false, {"ad opening", "ad reward coins 10.000000", "ad closed"}},
      {"not granted", false, false, {"ad opening", "ad closed"}},
      {"closed before the reward", true, true, {"ad opening", "ad closed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    settings.primary.reward_granted = c.granted;
    // At 0.5 s a frame, closing after two frames ends the ad at 1 s, short of the 2 s reward. Left
    // alone, it earns the reward at 2 s and closes itself at 3 s; the ten frames after show()
    // cover 5 s, enough for the last report as well.
    settings.primary.reward_seconds = 2;
    settings.primary.show_seconds = 3;
    start();
    rt.manual_clock()->set_frame_seconds(0.5);
    Seen local;
    RewardedAd ad(primary(), "unit");
    ad.load(request());
    rt.run_frames(2);
    ASSERT_TRUE(ad.is_loaded());
    // Watched only after the load, so that the expected lists start at the opening.
    local.watch(ad, "ad");
    ad.show();
    rt.run_frames(2);
    if (c.close_early) nets->close_full_screen();
    rt.run_frames(8);
    EXPECT_EQ(local.reports, c.expected);
    EXPECT_FALSE(ad.is_loaded()) << "a rewarded ad is shown once";
    EXPECT_TRUE(nets->shown().empty());
  }
}

// What the window draws comes from the house ads, taken in turn by the ads on
// screen; a rewarded ad counts down to its reward while it is up.
TEST_F(PrimaryTest, ShownAdsTakeTheHouseAdsInTurnAndARewardedOneCountsDown) {
  const HouseAd racing{"Racing", "Race.", "racing-banner", "racing-full"};
  const HouseAd market{"Market", "Shop.", "market-banner", "market-full"};
  settings.house_ads = {racing, market};
  settings.primary.reward_seconds = 3;
  start();
  rt.manual_clock()->set_frame_seconds(0.5);
  BannerView top(primary(), "unit-b", AdSize::banner(), AdPosition::top);
  BannerView bottom(primary(), "unit-b", AdSize::banner(), AdPosition::bottom);
  top.load(request());
  bottom.load(request());
  RewardedAd rewarded(primary(), "unit-r");
  rewarded.load(request());
  rt.run_frames(2);
  ASSERT_EQ(nets->shown().size(), 2u);
  // The turn starts at the second entry and wraps round: of two house ads the first banner takes
  // entry 1, the second entry 0, and the rewarded ad below entry 1 again.
  EXPECT_EQ(nets->shown()[0].creative, market);
  EXPECT_EQ(nets->shown()[1].creative, racing);
  EXPECT_FALSE(nets->shown()[0].reward_in) << "a banner has no reward";

  rewarded.show();
  // Looks the list up afresh on each call, since the countdown changes with the frames. The
  // full-screen ad comes after the two banners, hence back().
  const auto reward_in = [&] { return nets->shown().back().reward_in; };
  ASSERT_TRUE(reward_in());
  EXPECT_DOUBLE_EQ(*reward_in(), 3);
  EXPECT_EQ(nets->shown().back().creative, market);
  rt.run_frames(2);
  ASSERT_TRUE(reward_in());
  EXPECT_DOUBLE_EQ(*reward_in(), 2);
  // Six more frames bring the time on screen to 4 s, past the 3 s reward: the countdown must stop
  // at 0 and not go negative.
  rt.run_frames(6);
  ASSERT_TRUE(nets->shown().back().full_screen) << "still up after its reward";
  EXPECT_DOUBLE_EQ(*reward_in(), 0);
}

TEST_F(PrimaryTest, ShowingWhatIsNotLoaded) {
  settings.primary.fill_rate = 0;
  start();
  InterstitialAd interstitial(primary(), "unit-i");
  RewardedAd rewarded(primary(), "unit-r");
  seen.watch(interstitial, "interstitial");
  seen.watch(rewarded, "rewarded");
  // Neither ad was ever asked to load.
  interstitial.show();
  rewarded.show();
  rt.run_frames(2);

  // An interstitial says nothing; a rewarded ad reports that it failed to show.
  EXPECT_EQ(seen.reports, Reports{"rewarded failed to show: The ad is not ready to be shown."});
  // Handle numbers run on across the kinds of ad: the rewarded ad is #2 because it was created
  // second, though it is the first of its kind.
  EXPECT_TRUE(logged("primary: interstitial#1 show: not loaded"));
  EXPECT_TRUE(logged("primary: rewarded#2 show: not loaded"));
  EXPECT_TRUE(nets->shown().empty());
}

TEST_F(PrimaryTest, OneFullScreenAdAtATime) {
  start();
  InterstitialAd interstitial(primary(), "unit-i");
  RewardedAd rewarded(primary(), "unit-r");
  interstitial.load(request());
  rewarded.load(request());
  rt.run_frames(2);
  // Only the rewarded ad is watched, and only once loaded, so its refusal is the single report
  // expected.
  seen.watch(rewarded, "rewarded");
  // The order of these two calls decides which ad gets the screen; no frame runs between them.
  interstitial.show();
  rewarded.show();
  rt.run_frames(2);

  EXPECT_EQ(seen.reports, Reports{"rewarded failed to show: Another ad is being shown."});
  ASSERT_EQ(nets->shown().size(), 1u);
  EXPECT_EQ(nets->shown()[0].name, "interstitial#1");
  EXPECT_TRUE(nets->shown()[0].full_screen);
}

TEST_F(PrimaryTest, RewardedShowFailureFromTheSettings) {
  // The ad loads normally and fails only at show(), with the message set here passed on to the
  // game.
  settings.primary.show_failure_rate = 1;
  settings.primary.show_failure_message = "Renderer lost";
  start();
  RewardedAd ad(primary(), "unit");
  ad.load(request());
  rt.run_frames(2);
  seen.watch(ad, "ad");
  ad.show();
  rt.run_frames(2);
  EXPECT_EQ(seen.reports, Reports{"ad failed to show: Renderer lost"});
  EXPECT_TRUE(nets->shown().empty());
}

TEST_F(PrimaryTest, InterstitialClosesItselfAfterTheShowTime) {
  settings.primary.show_seconds = 1;
  start();
  rt.manual_clock()->set_frame_seconds(0.25);
  InterstitialAd ad(primary(), "unit");
  seen.watch(ad, "ad");
  ad.load(request());
  rt.run_frames(2);
  ad.show();  // at 0.5 s
  rt.run_frames(2);
  EXPECT_EQ(seen.reports, (Reports{"ad loaded", "ad opening"}));
  EXPECT_EQ(nets->shown().size(), 1u);
  rt.run_frames(2);  // it closes itself at 1.5 s, during the second of these
  // The ad has left the screen, but its closed report is still on the way, so the count stays at
  // the two earlier ones.
  EXPECT_EQ(seen.reports.size(), 2u);
  EXPECT_TRUE(nets->shown().empty());
  rt.run_frame();
  EXPECT_EQ(seen.reports.back(), "ad closed");
}

TEST_F(PrimaryTest, ReportsOfADestroyedOrDroppedHandleNeverArrive) {
  struct Case {
    const char* what;
    bool already_fired;  // the report was handed over before the handle went
    bool drop;           // let go rather than destroyed
  };
  // Both ways of losing a handle, each tried before and after the network has reported.
  const Case cases[] = {
      {"destroyed while loading", false, false},
      {"destroyed with its report posted", true, false},
      {"dropped while loading", false, true},
      {"dropped with its report posted", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start();
    // Declared before the handle, so it outlives the handlers that write to it.
    Seen local;
    auto ad = std::make_unique<InterstitialAd>(primary(), "unit");
    local.watch(*ad, "ad");
    ad->load(request());
    // After exactly one frame the report is posted but not delivered; a second frame would let it
    // through before the handle goes.
    if (c.already_fired) rt.run_frame();
    if (c.drop) {
      ad.reset();
    } else {
      ad->destroy();
      ad->load(request());  // does nothing on a destroyed handle
      EXPECT_FALSE(ad->is_loaded());
    }
    rt.run_frames(3);
    EXPECT_TRUE(local.reports.empty());
    // The network must forget the ad too, not just silence its reports.
    EXPECT_TRUE(nets->status().primary.ads.empty());
  }
}

TEST_F(PrimaryTest, AClosedHandlerMayReplaceItsOwnInterstitial) {
  start();
  std::unique_ptr<InterstitialAd> current;
  // A named std::function, because the closed handler inside has to call it again.
  std::function<void()> request_interstitial = [&] {
    current = std::make_unique<InterstitialAd>(primary(), "unit");
    current->on_loaded.add(seen.note("loaded"));
    current->on_closed.add([&] {
      request_interstitial();  // destroys the handle whose report this is
      // Runs after the handle that owns this handler is gone, so the running handler has to be
      // kept alive until it returns.
      seen.add("closed");
    });
    current->on_closed.add(seen.note("second closed handler"));
    current->load(request());
  };
  request_interstitial();
  rt.run_frames(2);
  current->show();
  rt.run_frame();
  nets->close_full_screen();
  // Enough frames for the closed report, the load its handler asks for and the report of that
  // load.
  rt.run_frames(3);

  // The handler of the old handle finishes, the old handle's other handler is
  // never called, and the new interstitial loads.
  EXPECT_EQ(seen.reports, (Reports{"loaded", "closed", "loaded"}));
  EXPECT_TRUE(current->is_loaded());
}

TEST_F(PrimaryTest, BannerIsOnScreenOnceLoadedUntilHiddenOrDestroyed) {
  start();
  BannerView banner(primary(), "banner-unit", AdSize::banner(), AdPosition::top_right);
  BannerView rectangle(primary(), "banner-unit", AdSize::medium_rectangle(), position_from_code(4));
  banner.load(request());
  rectangle.load(request());
  EXPECT_TRUE(nets->shown().empty()) << "not loaded yet";
  // One frame is enough here: the banners show as soon as the network has loaded them, without
  // waiting for the report.
  rt.run_frame();
  ASSERT_EQ(nets->shown().size(), 2u);
  EXPECT_EQ(nets->shown()[0].size, AdSize::banner());
  EXPECT_EQ(nets->shown()[0].position, AdPosition::top_right);
  EXPECT_EQ(nets->shown()[1].size, (AdSize{300, 250}));
  EXPECT_EQ(nets->shown()[1].position, AdPosition::bottom_left);

  // Hiding, showing and destroying change the list at once, with no frame in between.
  banner.hide();
  ASSERT_EQ(nets->shown().size(), 1u);
  EXPECT_EQ(nets->shown()[0].name, "banner#2");
  banner.show();
  EXPECT_EQ(nets->shown().size(), 2u) << "the same banner again, no new request";
  rectangle.destroy();
  // Showing a destroyed banner must not bring it back.
  rectangle.show();
  ASSERT_EQ(nets->shown().size(), 1u);
  EXPECT_EQ(nets->shown()[0].name, "banner#1");
}

TEST_F(PrimaryTest, ClicksOnShownAds) {
  start();
  BannerView banner(primary(), "banner-unit", AdSize::banner(), AdPosition::top);
  InterstitialAd interstitial(primary(), "unit");
  seen.watch(banner, "banner");
  seen.watch(interstitial, "interstitial");
  banner.load(request());
  interstitial.load(request());
  rt.run_frames(2);
  interstitial.show();
  for (const ShownAd& ad : nets->shown()) nets->click(ad);
  rt.run_frames(2);
  // A click on a banner gives three reports, opening, leaving and closing. The interstitial is
  // already open, so its click adds only the leaving one.
  EXPECT_EQ(seen.reports, (Reports{"banner loaded", "interstitial loaded", "interstitial opening",
                                   "banner opening", "banner left application", "banner closed",
                                   "interstitial left application"}));
}

TEST_F(PrimaryTest, AnchorCodesOutsideTheListAreFaults) {
  // The valid codes run from 0 to 6; the checks take both ends and the first code beyond each.
  EXPECT_EQ(position_from_code(0), AdPosition::top);
  EXPECT_EQ(position_from_code(6), AdPosition::center);
  EXPECT_THROW(position_from_code(7), Fault);
  EXPECT_THROW(position_from_code(-1), Fault);
}

TEST_F(PrimaryTest, CallLogAndStatusForTheConsole) {
  start();
  primary().set_pause_in_background(true);
  primary().start("app-1");
  BannerView banner(primary(), "banner-unit", AdSize::banner(), AdPosition::top_right);
  banner.load(request());
  banner.hide();
  auto rewarded = std::make_unique<RewardedAd>(primary(), "rewarded-unit");
  rewarded->load(request());
  rt.run_frame();
  // Letting the handle go is logged as a drop, while an explicit destroy() is logged as a destroy.
  rewarded.reset();
  banner.destroy();

  const std::vector<std::string> expected = {
      "primary: pause in background on",
      "primary: start app-1",
      "primary: banner#1 create banner-unit 320x50 at top-right",
      std::string("primary: banner#1 load (test device ") + kTestDevice + ")",
      "primary: banner#1 hide",
      "primary: rewarded#2 create rewarded-unit",
      std::string("primary: rewarded#2 load (test device ") + kTestDevice + ")",
      "primary: rewarded#2 drop",
      "primary: banner#1 destroy",
  };
  std::vector<std::string> primary_lines;
  for (const std::string& l : nets->calls().lines()) {
    // Keeps the lines that begin with this prefix, as the secondary network may write to the same
    // log.
    if (l.rfind("primary: ", 0) == 0) primary_lines.push_back(l);
  }
  EXPECT_EQ(primary_lines, expected);
  const PrimaryStatus status = nets->status().primary;
  EXPECT_TRUE(status.started);
  EXPECT_EQ(status.app_id, "app-1");
  EXPECT_TRUE(status.pause_in_background);
  EXPECT_TRUE(status.ads.empty());
}

TEST_F(PrimaryTest, StatusNamesThePhaseOfEachAd) {
  settings.primary.fill_rate = 0;
  start();
  InterstitialAd failing(primary(), "unit");
  failing.load(request());
  rt.run_frame();
  // Created after the frame and never loaded, so it stays idle beside the failed one.
  InterstitialAd idle(primary(), "unit");
  const auto ads = nets->status().primary.ads;
  ASSERT_EQ(ads.size(), 2u);
  EXPECT_EQ(ads[0].phase, "failed");
  EXPECT_EQ(ads[1].phase, "idle");
  const nlohmann::json j = to_json(nets->status());
  EXPECT_EQ(j["primary"]["ads"][0]["name"], "interstitial#1");
  EXPECT_EQ(j["primary"]["ads"][0]["phase"], "failed");
}

TEST_F(PrimaryTest, AFaultingHandlerIsOneErrorLineAndTheNextStillRuns) {
  start();
  InterstitialAd ad(primary(), "unit");
  // Added first on purpose: the second handler can only run if the fault is caught around each
  // handler and not around the whole report.
  ad.on_loaded.add([] { throw Fault("no panel"); });
  ad.on_loaded.add(seen.note("second"));
  ad.load(request());
  rt.run_frames(2);
  EXPECT_EQ(seen.reports, Reports{"second"});
  EXPECT_TRUE(rt.error_log().contains("[engine] ad loaded report: no panel"));
}

}  // namespace
}  // namespace curb::adnet
