/*
 * Plays the game's side of the secondary ad network: subscribe to its reports, cache and show an
 * interstitial, run frames, then compare the texts gathered in `seen`. Requests and their reports
 * are separated by frames, so the tests run a few before they look. Settings are changed before
 * start(), either directly or through cached(), which calls it. Where a test checks a whole list,
 * both the order of the reports and the absence of others count.
 */
#include <gtest/gtest.h>

#include "adnet_fixture.h"

namespace curb::adnet {
namespace {

using Reports = std::vector<std::string>;

class SecondaryTest : public AdnetTest {
 protected:
  // Every interstitial report, and the question, which answers `display`.
  void watch_interstitials(bool display = true) {
    SecondaryAds& s = secondary();
    s.on_initialized.add(seen.note_text("initialised"));
    s.on_interstitial_failed_to_load.add([this](const std::string& at, const std::string& error) {
      seen.add("failed to load at " + at + ": " + error);
    });
    s.on_interstitial_cached.add(seen.note_text("cached"));
    // The answer is copied into the lambda, so a later change of display_ has no effect until
    // watch_interstitials() is called again.
    s.should_display_interstitial.add([this, display](const std::string& at) {
      seen.add("may display? " + at);
      return display;
    });
    s.on_will_display_video.add(seen.note_text("will display video"));
    s.on_interstitial_displayed.add(seen.note_text("displayed"));
    s.on_interstitial_clicked.add(seen.note_text("clicked"));
    s.on_click_failed_to_record.add([this](const std::string& at, const std::string& error) {
      seen.add("click not recorded at " + at + ": " + error);
    });
    s.on_interstitial_dismissed.add(seen.note_text("dismissed"));
    s.on_interstitial_closed.add(seen.note_text("closed"));
  }
  // Starts the network and runs until its interstitial at "Default" is cached.
  void cached() {
    // Calls start() itself, so a test must change its settings, and display_, before calling
    // cached().
    start();
    watch_interstitials(display_);
    rt.run_frames(2);
    secondary().cache_interstitial(kDefaultLocation);
    rt.run_frames(2);
    // Drops the reports of starting and caching, so a test's list begins with what it does next.
    seen.reports.clear();
  }
  bool display_ = true;
};

TEST_F(SecondaryTest, NotInitialisedUntilItsStartTimeThenCaches) {
  settings.secondary.start_seconds = 1.0;
  start();
  rt.manual_clock()->set_frame_seconds(0.25);
  watch_interstitials();
  // Three frames of 0.25 s reach 0.75 s, short of the 1 s start time.
  rt.run_frames(3);
  EXPECT_FALSE(secondary().is_initialized());
  // Asking too early leaves a log line and no report: the exact list checked after the start holds
  // "initialised" alone. The request has to be made again further down.
  secondary().cache_interstitial(kDefaultLocation);
  EXPECT_TRUE(logged("secondary: cache interstitial at Default: not initialised"));

  rt.run_frame();  // 1 s: the network has started
  EXPECT_TRUE(secondary().is_initialized());
  EXPECT_TRUE(seen.reports.empty()) << "the report reaches the game a frame later";
  rt.run_frame();
  EXPECT_EQ(seen.reports, Reports{"initialised: Success"});

  secondary().cache_interstitial(kDefaultLocation);
  rt.run_frames(2);
  EXPECT_EQ(seen.reports.back(), "cached: Default");
  for (std::thread::id t : seen.threads) EXPECT_EQ(t, main_thread);
}

TEST_F(SecondaryTest, WithoutCredentialsItNeverStarts) {
  settings.secondary.app_signature = "";
  start();
  watch_interstitials();
  rt.run_frames(5);
  // A failed start arrives through the same delegate as a successful one, so the report alone does
  // not mean the network is ready; its text or is_initialized() tells.
  EXPECT_EQ(seen.reports, Reports{"initialised: InvalidCredentials"});
  EXPECT_FALSE(secondary().is_initialized());
}

TEST_F(SecondaryTest, DisplayQuestionsAreObeyed) {
  struct Case {
    bool display;
    Reports expected;
    bool on_screen;
    const char* phase_after;
  };
  // A yes leads from the question through both display reports to an ad on screen. A no ends at
  // the question and leaves the ad in the "cached" phase, so it is not used up.
  const Case cases[] = {
      {true,
       {"may display? Default", "will display video: Default", "displayed: Default"},
       true,
       "showing"},
      {false, {"may display? Default"}, false, "cached"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display ? "yes" : "no");
    display_ = c.display;
    // Starts the network and subscribes again for each case. The exact lists would show doubled
    // entries if listeners from the first pass were still called.
    cached();
    secondary().show_interstitial(kDefaultLocation);
    rt.run_frames(4);
    EXPECT_EQ(seen.reports, c.expected);
    EXPECT_EQ(nets->shown().size(), c.on_screen ? 1u : 0u);
    // Must stop the test on failure, as the next line indexes the first location.
    ASSERT_EQ(nets->status().secondary.locations.size(), 1u);
    EXPECT_EQ(nets->status().secondary.locations[0].phase, c.phase_after);
  }
}

TEST_F(SecondaryTest, NoOneListeningMeansYes) {
  // watch_interstitials() is not called here, so the display question has no listener and the ad
  // is shown without an answer.
  start();
  rt.run_frames(2);
  secondary().cache_interstitial(kDefaultLocation);
  rt.run_frames(2);
  secondary().show_interstitial(kDefaultLocation);
  rt.run_frames(4);
  ASSERT_EQ(nets->shown().size(), 1u);
  EXPECT_EQ(nets->shown()[0].name, "Default");
}

TEST_F(SecondaryTest, ClosingReportsDismissedAndClosedAndUsesTheAdUp) {
  cached();
  secondary().show_interstitial(kDefaultLocation);
  rt.run_frames(4);
  seen.reports.clear();
  nets->close_full_screen();
  rt.run_frames(2);
  EXPECT_EQ(seen.reports, (Reports{"dismissed: Default", "closed: Default"}));
  secondary().show_interstitial(kDefaultLocation);
  // The refusal is logged within the call itself; no frame runs between the request and this
  // check.
  EXPECT_TRUE(logged("secondary: show interstitial at Default: nothing cached"));
}

TEST_F(SecondaryTest, AutomaticCachingCachesAgainAfterAClose) {
  cached();
  secondary().set_auto_cache(true);
  secondary().show_interstitial(kDefaultLocation);
  rt.run_frames(4);
  nets->close_full_screen();
  rt.run_frames(2);
  // cached() emptied the list and the test makes no second request, so this entry can only come
  // from automatic caching.
  EXPECT_EQ(seen.reports.back(), "cached: Default");
  EXPECT_TRUE(nets->status().secondary.auto_cache);
}

TEST_F(SecondaryTest, InterstitialClosesItselfAfterTheShowTime) {
  settings.secondary.show_seconds = 1;
  cached();
  // Set after cached(), so only the showing runs on half-second frames. Two of them make up the 1
  // s show time.
  rt.manual_clock()->set_frame_seconds(0.5);
  secondary().show_interstitial(kDefaultLocation);
  rt.run_frames(2);  // asked and answered
  rt.run_frames(2);  // displayed
  EXPECT_EQ(seen.reports.back(), "displayed: Default");
  rt.run_frames(2);
  EXPECT_EQ(seen.reports.back(), "closed: Default");
}

TEST_F(SecondaryTest, NoFillReportsTheNetworksError) {
  // A fill rate of 0 makes each request fail, and load_error is the text that the report then
  // carries.
  settings.secondary.fill_rate = 0;
  settings.secondary.load_error = "InternetUnavailable";
  start();
  watch_interstitials();
  rt.run_frames(2);
  seen.reports.clear();
  secondary().cache_interstitial(kDefaultLocation);
  rt.run_frames(2);
  EXPECT_EQ(seen.reports, Reports{"failed to load at Default: InternetUnavailable"});
  // A new cache request at once, after every failure, is a new attempt.
  secondary().cache_interstitial(kDefaultLocation);
  rt.run_frames(2);
  // The list is not cleared between the requests, so 2 means one failure report for each.
  EXPECT_EQ(seen.reports.size(), 2u);
}

TEST_F(SecondaryTest, ClicksAndTheirRecordingFailure) {
  settings.secondary.click_record_error = "UriInvalid";
  cached();
  secondary().show_interstitial(kDefaultLocation);
  rt.run_frames(4);
  seen.reports.clear();
  for (const ShownAd& ad : nets->shown()) nets->click(ad);
  rt.run_frames(2);
  // The click is reported first and the recording error follows it; a failed recording does not
  // withhold the click.
  EXPECT_EQ(seen.reports,
            (Reports{"clicked: Default", "click not recorded at Default: UriInvalid"}));
}

TEST_F(SecondaryTest, InjectedReportsReachTheirOwnLists) {
  start();
  SecondaryAds& s = secondary();
  s.on_rewarded_video_completed.add([this](const std::string& at, int amount) {
    seen.add("completed at " + at + " " + std::to_string(amount));
  });
  s.on_click_paused_for_confirmation.add(seen.note("paused"));
  s.should_display_rewarded_video.add([this](const std::string& at) {
    seen.add("may display video? " + at);
    return false;
  });
  // Injected reports need no cached or shown ad, so this checks just the way from a report's kind
  // to its delegate list. The amount travels in its own field and arrives as the second argument.
  SecondaryReport completed(SecondaryReportKind::rewarded_video_completed, kDefaultLocation);
  completed.amount = 5;
  nets->secondary_network().inject(completed);
  nets->secondary_network().inject(
      SecondaryReport(SecondaryReportKind::click_paused_for_confirmation));
  nets->secondary_network().inject(
      SecondaryReport(SecondaryReportKind::should_display_rewarded_video, kDefaultLocation));
  rt.run_frames(2);
  EXPECT_EQ(seen.reports,
            (Reports{"completed at Default 5", "paused", "may display video? Default"}));
}

TEST_F(SecondaryTest, DetachedDelegatesHearNothing) {
  start();
  auto token = secondary().on_initialized.add(seen.note_text("initialised"));
  // Removal goes by the token that add() returned. It happens before any frame has run, so the
  // start report finds no listener, yet the network still starts.
  secondary().on_initialized.remove(token);
  rt.run_frames(3);
  EXPECT_TRUE(seen.reports.empty());
  EXPECT_TRUE(secondary().is_initialized());
}

TEST_F(SecondaryTest, CredentialsNeverAppearInAnyLogOrStatus) {
  // Goes through caching, consent, showing and closing first, so that the logs have something to
  // search.
  cached();
  secondary().set_auto_cache(true);
  secondary().set_data_use_consent(DataUseConsent::behavioural);
  secondary().show_interstitial(kDefaultLocation);
  rt.run_frames(4);
  nets->close_full_screen();
  rt.run_frames(3);

  std::vector<std::string> lines = nets->calls().lines();
  for (const std::string& l : rt.debug_log().lines()) lines.push_back(l);
  for (const std::string& l : rt.error_log().lines()) lines.push_back(l);
  lines.push_back(to_json(nets->status()).dump());
  // Guards against an empty pass: with hardly any lines, the search below would succeed without
  // proving anything.
  ASSERT_GT(nets->calls().lines().size(), 5u);
  for (const std::string& l : lines) {
    EXPECT_EQ(l.find(kAppId), std::string::npos) << l;
    EXPECT_EQ(l.find(kSignature), std::string::npos) << l;
  }
  // Consent is no credential and must stay readable in the status.
  EXPECT_EQ(nets->status().secondary.consent, "behavioural");
}

}  // namespace
}  // namespace curb::adnet
