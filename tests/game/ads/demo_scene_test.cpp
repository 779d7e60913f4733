/*
 * Presses the test screen's buttons by tapping the middle of their rectangles and checks, through
 * network calls and debug lines, which ad operation each press reaches. The fixture starts the
 * networks, sets the screen size, adds the service before the screen, runs three frames and
 * empties both logs, so a test sees just what its own presses cause. Buttons are found by label in
 * the list left by the latest drawing pass, which means that a frame must have run before the
 * first press.
 */
#include <gtest/gtest.h>

#include "engine/ui/ui.h"
#include "game/ads/DemoScene.h"
#include "tests/game/ads/ads_fixture.h"

namespace game {
namespace {

using Lines = std::vector<std::string>;

// The ad service and the test screen on a 1280 × 720 screen, started and with
// the first rewarded ad loaded.
struct DemoSceneTest : testing::AdsFixture {
  AdsPluginScript* ads = nullptr;
  DemoScene* demo = nullptr;

  void SetUp() override {
    start_networks();
    curb::ui(rt);
    curb::device(rt).set_screen_size(1280, 720);
    ads = &service();
    demo = &rt.create_object("Ad Test").add<DemoScene>();
    rt.run_frames(3);
    calls();
    log();
  }
  // A finger on the button's middle, and the frame that handles it.
  void press(const std::string& label) {
    for (const curb::GuiButton& b : curb::ui(rt).gui_buttons()) {
      if (b.label != label) continue;
      rt.input().taps.push_back(b.rect.centre());
      rt.run_frame();
      // The frame draws the buttons anew, so the loop must end here and not go on over a list that
      // may have been rebuilt under it.
      return;
    }
    // FAIL leaves press but not the calling test, which carries on with its next step after the
    // failure is recorded.
    FAIL() << "no button " << label;
  }
  bool banner_on_screen() {
    const auto shown = networks().shown();
    return std::any_of(shown.begin(), shown.end(),
                       [](const auto& ad) { return ad.kind == curb::adnet::AdKind::banner; });
  }
};

TEST_F(DemoSceneTest, NineButtonsInTwoColumnsSizedFromTheScreen) {
  struct Row {
    const char* label;
    float x, y;
  };
  // The positions work out as shares of the screen: 0.1 × 1280 = 128 and 0.55 × 1280 = 704 across,
  // 0.05 × 720 = 36 for the first row and 0.175 × 720 = 126 from row to row. The fourth row
  // therefore starts at 36 + 3 × 126 = 414.
  const Row rows[] = {
      {"Request\nBanner", 128, 36},        {"Hide\nBanner", 128, 162},
      {"Request\nInterstitial", 128, 288}, {"Show\nInterstitial", 128, 414},
      {"Destroy\nInterstitial", 128, 540}, {"Request\nRewarded Ad", 704, 36},
      {"Show\nRewarded Ad", 704, 162},     {"Request\nQuillex", 704, 288},
      {"Show\nQuillEx", 704, 414},
  };
  const auto& buttons = curb::ui(rt).gui_buttons();
  // This has to stop the test when it fails, because the loop below indexes the table with the
  // button's number and a longer list would read past its end.
  ASSERT_EQ(buttons.size(), std::size(rows)) << "no fifth row on the right";
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_EQ(buttons[i].label, rows[i].label) << "drawn in table order";
    EXPECT_NEAR(buttons[i].rect.x, rows[i].x, 1e-3f) << rows[i].label;
    EXPECT_NEAR(buttons[i].rect.y, rows[i].y, 1e-3f) << rows[i].label;
    EXPECT_NEAR(buttons[i].rect.w, 448, 1e-3f);
    EXPECT_NEAR(buttons[i].rect.h, 108, 1e-3f);
    EXPECT_EQ(buttons[i].font_size, 44) << "1280 × 0.035 = 44.8, truncated";
  }

  // The font size follows the screen width, truncated towards zero.
  for (auto [width, font] : {std::pair{800, 28}, {1920, 67}, {1000, 35}}) {
    // A new size shows only after another drawing pass. 1920 × 0.035 = 67.2 gives 67 and 800 ×
    // 0.035 gives 28, while the height of 480 has no part in it.
    curb::device(rt).set_screen_size(width, 480);
    rt.run_frame();
    EXPECT_EQ(curb::ui(rt).gui_buttons().front().font_size, font) << width;
  }
}

TEST_F(DemoSceneTest, EachButtonCallsItsOperationInThePassItIsPressed) {
  struct Row {
    const char* label;
    const char* call_or_line;  // a network call made, or a debug log line written
  };
  const Row rows[] = {
      {"Request\nBanner", "create unit-banner 320x50 at top-right"},
      {"Request\nInterstitial", "create unit-interstitial"},
      {"Request\nRewarded Ad", "create unit-rewarded"},
      {"Request\nQuillex", "secondary: cache interstitial at Default"},
  };
  for (const Row& row : rows) {
    press(row.label);
    EXPECT_TRUE(has(calls(), row.call_or_line)) << row.label;
  }
  // These frames let the requested ads finish loading; without them the rewarded ad pressed below
  // would have nothing to show.
  rt.run_frames(2);
  log();
  press("Destroy\nInterstitial");
  EXPECT_FALSE(ads->interstitial);
  press("Show\nInterstitial");
  // The log was emptied before the destroy press, so the exact match also proves that destroying
  // writes no line of its own.
  EXPECT_EQ(log(), Lines{"Interstitial is not ready yet"});
  press("Show\nRewarded Ad");
  const Lines shown = calls();
  EXPECT_TRUE(has(shown, "show")) << (shown.empty() ? "" : shown.front());
  networks().close_full_screen();
  rt.run_frame();
  press("Show\nQuillEx");
  EXPECT_TRUE(has(calls(), "secondary: show interstitial at Default"));
}

TEST_F(DemoSceneTest, AfterDestroyOnlyANewRequestMakesTheInterstitialShowable) {
  press("Request\nInterstitial");
  rt.run_frames(2);
  ASSERT_TRUE(ads->isinterstitailaAvailable());
  press("Destroy\nInterstitial");
  press("Show\nInterstitial");
  EXPECT_TRUE(has(log(), "Interstitial is not ready yet"));

  // The same show press follows again, this time after a new request, so the request alone
  // accounts for the different outcome.
  press("Request\nInterstitial");
  rt.run_frames(2);
  calls();
  press("Show\nInterstitial");
  EXPECT_TRUE(has(calls(), "show"));
  const auto shown = networks().shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].full_screen);
}

TEST_F(DemoSceneTest, HideBannerHidesItAndNothingHereShowsItAgain) {
  press("Request\nBanner");
  rt.run_frames(2);
  ASSERT_TRUE(banner_on_screen());
  press("Hide\nBanner");
  rt.run_frame();
  EXPECT_FALSE(banner_on_screen());
  // The other requests run to the end as well, which shows that no ad arriving later brings the
  // hidden banner back.
  for (const char* label : {"Request\nInterstitial", "Request\nRewarded Ad", "Request\nQuillex"})
    press(label);
  rt.run_frames(2);
  EXPECT_FALSE(banner_on_screen());
}

TEST_F(DemoSceneTest, ShowRectangleAdOnlyRequestsABottomLeftMediumRectangle) {
  // Called directly, since none of the nine buttons leads to it. It creates the view and leaves it
  // at that: no show call is made.
  demo->ShowRectangleAd();
  const Lines made = calls();
  EXPECT_TRUE(has(made, "create unit-banner 300x250 at bottom-left"));
  EXPECT_FALSE(has(made, "show"));
}

TEST_F(DemoSceneTest, ATapBesideTheButtonsPressesNone) {
  // This point is (804, 590). A fifth right-hand button would cover 704 to 1152 across and 540 to
  // 648 down, so the tap would hit it if it were drawn.
  rt.input().taps.push_back({704 + 100, 540 + 50});  // where a fifth right button would be
  rt.input().taps.push_back({10, 10});
  rt.run_frame();
  EXPECT_TRUE(calls().empty());
  EXPECT_TRUE(log().empty());
}

}  // namespace
}  // namespace game
