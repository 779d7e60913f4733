/*
 * Checks where ads land on the window and which clicks they take from the game under them. The
 * AdLayout tests hand-build ShownAd records and pass them straight to ad_layout, so they open no
 * window. The AdOverlayTest tests go the whole way: a view or ad object loads through the ad
 * networks service, frame() advances and draws, and the test then reads the service's shown list,
 * its call log and the pixels of the picture that frame() returns. A Recorder bound to a button
 * across the whole canvas tells whether a click got through to the game.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/adnet/ad_handles.h"
#include "engine/adnet/ad_networks.h"
#include "engine/core/scratch_folder.h"
#include "engine/render/ad_drawing.h"
#include "engine/render/ad_layout.h"
#include "engine/ui/button.h"
#include "render_fixture.h"

namespace curb {
namespace {

using adnet::AdKind;
using adnet::AdPosition;
using adnet::AdSize;
using adnet::ShownAd;
using testing::kHeight;
using testing::kWidth;
using testing::near_colour;

const glm::ivec2 kScreen{kWidth, kHeight};

// The fixture's one-colour picture, for every ad.
const adnet::HouseAd kAmber{"Amber Nights", "A city of lights.", "plain-amber", "plain-amber"};
// The pixel checks compare with this exactly, so it has to stay the very colour of the fixture
// picture.
const glm::u8vec4 kAmberColour{238, 190, 40, 255};

// Builds a banner record by hand; the layout tests vary just its size and anchor.
ShownAd banner(AdSize size, AdPosition position) {
  return ShownAd{"primary", "banner#1", AdKind::banner, 1, false, size, position, kAmber, {}};
}

ShownAd interstitial() {
  return ShownAd{
      "primary", "interstitial#2", AdKind::interstitial, 2, true, {}, AdPosition::top, kAmber, {}};
}

TEST(AdLayout, BannersSitAtTheirAnchorOnTheCanvasScaledWithIt) {
  // 1280 × 720 holds the canvas scaled by 1.5; the 80 pixels to spare across
  // go to whichever side a view's anchor keeps to.
  struct Row {
    const char* what;
    ShownAd ad;
    Rect expected;
  };
  // A 320 by 50 banner scales to 480 by 75: centred it starts at (1280 - 480) / 2 = 400, and at
  // the bottom at 720 - 75 = 645. The 300 by 250 rectangle becomes 450 by 375, so at the right it
  // starts at 1280 - 450 = 830 and in the middle at 415 and 172.5, a half pixel that the layout
  // keeps.
  const Row rows[] = {
      {"top, centred", banner(AdSize::banner(), AdPosition::top), {400, 0, 480, 75}},
      {"bottom, centred", banner(AdSize::banner(), AdPosition::bottom), {400, 645, 480, 75}},
      {"top-left", banner(AdSize::banner(), AdPosition::top_left), {0, 0, 480, 75}},
      {"top-right", banner(AdSize::banner(), AdPosition::top_right), {800, 0, 480, 75}},
      {"bottom-left rectangle",
       banner(AdSize::medium_rectangle(), AdPosition::bottom_left),
       {0, 345, 450, 375}},
      {"bottom-right rectangle",
       banner(AdSize::medium_rectangle(), AdPosition::bottom_right),
       {830, 345, 450, 375}},
      {"centre", banner(AdSize::medium_rectangle(), AdPosition::center), {415, 172.5f, 450, 375}},
  };
  for (const Row& row : rows) {
    const std::vector<AdBox> boxes = ad_layout({row.ad}, Canvas::fit(kScreen), kScreen);
    ASSERT_EQ(boxes.size(), 1u) << row.what;
    EXPECT_EQ(boxes[0].rect, row.expected) << row.what;
  }
}

TEST(AdLayout, AFullScreenAdCoversTheWindowOverTheBannersWithItsCloseButtonTopRight) {
  // The full-screen ad goes in first and must come out last, since boxes are drawn in order. The
  // banner with size 0 by 0 must yield no box, which leaves two of the three.
  const std::vector<AdBox> boxes = ad_layout(
      {interstitial(), banner(AdSize::banner(), AdPosition::top), banner({0, 0}, AdPosition::top)},
      Canvas::fit(kScreen), kScreen);
  ASSERT_EQ(boxes.size(), 2u) << "a view of no size is not drawn";
  EXPECT_FALSE(boxes[0].ad.full_screen);
  EXPECT_TRUE(boxes[1].ad.full_screen) << "drawn last, so on top";
  EXPECT_EQ(boxes[1].rect, (Rect{0, 0, kWidth, kHeight}));
  // 44 canvas units square, 12 in from the window's corner.
  EXPECT_EQ(boxes[1].close, (Rect{1280 - 66 - 18, 18, 66, 66}));
}

// Queues a left press in window pixels, with no release after it: a press alone is enough for an
// ad's click and for the game button's tap. It takes effect at the next frame().
void push_click(glm::ivec2 at) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = at.x;
  e.button.y = at.y;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// Ads that load and show at once and stay up until closed, and a game button
// filling the canvas beneath them.
class AdOverlayTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    adnet::AdnetSettings settings;
    // With a single house ad to choose from, the picture on screen is known in advance.
    settings.house_ads = {kAmber};
    window_options.pictures = std::string(CURB_FIXTURES) + "/pictures";
    settings.primary.load_seconds = 0;
    settings.primary.show_seconds = 0;
    settings.secondary.start_seconds = 0;
    rt.provide(std::make_unique<adnet::AdNetworks>(rt, settings, adnet::Pacing::frame_locked));
    // The options and the ad service are set up before the base SetUp runs. It can leave window
    // null, and then nothing further is built.
    testing::WindowTest::SetUp();
    if (!window) return;
    rec = &rt.create_object("rec").add<testing::Recorder>();
    Button& play = testing::ui_object(rt, "Play", {0, 0, 800, 480}).add<Button>();
    // A tap calls Hit with "play", so one tap that reaches the game shows up as one "play" in
    // rec->calls.
    play.on_tap.push_back(Binding{Ref<Component>(rec), "Hit", std::string("play")});
  }

  adnet::AdNetworks& ads() { return rt.service<adnet::AdNetworks>(); }
  adnet::PrimaryAds& primary() { return ads().primary(); }
  static adnet::AdRequest request() { return adnet::AdRequest::Builder().build(); }
  // Looks for a whole line of the call log, so the ad's number and the event must both match. The
  // log is not cleared between steps, so a line found may come from an earlier one.
  bool logged(const std::string& line) {
    for (const std::string& l : ads().calls().lines()) {
      if (l == line) return true;
    }
    return false;
  }

  testing::Recorder* rec = nullptr;
};

TEST_F(AdOverlayTest, ABannerIsDrawnAtItsAnchorAndTakesTheClicksOnIt) {
  adnet::BannerView view(primary(), "unit", AdSize::banner(), AdPosition::bottom);
  view.load(request());
  frame();
  ASSERT_EQ(ads().shown().size(), 1u);
  const Pixels shot = frame();
  // The bottom banner spans x 400..880 and y 645..720 on this window.
  EXPECT_EQ(shot.at(403, 717), kAmberColour) << "its picture, inside its corner";
  EXPECT_NE(shot.at(396, 648), kAmberColour) << "left of it";
  EXPECT_NE(shot.at(404, 640), kAmberColour) << "above it";

  push_click({420, 700});
  frame();
  EXPECT_TRUE(logged("primary: banner#1 click"));
  EXPECT_TRUE(rec->calls.empty()) << "the game's button under the banner got it too";
  // This point is above the banner's top edge at 645 but still on the game's button, which shows
  // that the banner takes no more than its own rectangle.
  push_click({640, 300});
  frame();
  EXPECT_EQ(rec->calls, std::vector<std::string>{"play"}) << "off the banner, the game's tap";
}

TEST_F(AdOverlayTest, AFullScreenAdTakesEveryClickUntilItsCloseButtonClosesIt) {
  adnet::InterstitialAd ad(primary(), "unit");
  ad.load(request());
  frame();
  ad.show();
  frame();
  ASSERT_EQ(ads().shown().size(), 1u);
  ASSERT_TRUE(ads().shown()[0].full_screen);
  // The layout is worked out again here from the same shown list and window size, to find the
  // close button without repeating its numbers.
  const Rect close = ad_layout(ads().shown(), Canvas::fit(kScreen), kScreen)[0].close;
  const Pixels shot = frame();
  EXPECT_EQ(shot.at(2, 300), kAmberColour) << "its picture over the whole window, bars too";
  EXPECT_EQ(shot.at(kWidth - 2, 300), kAmberColour);
  EXPECT_TRUE(near_colour(shot.at(static_cast<int>(close.x) + 4, static_cast<int>(close.y) + 4),
                          {235, 235, 235, 255}))
      << "the close button's light body";

  // Below the close button, which ends at y = 84, yet over the game's button: a click leaking
  // through would be recorded as "play".
  push_click({640, 600});
  frame();
  EXPECT_TRUE(logged("primary: interstitial#1 click")) << "a click on the ad";
  EXPECT_FALSE(logged("primary: interstitial#1 close"));
  EXPECT_TRUE(rec->calls.empty()) << "no tap reaches the game under a full-screen ad";

  push_click(glm::ivec2(close.centre()));
  frame();
  EXPECT_TRUE(logged("primary: interstitial#1 close"));
  EXPECT_TRUE(ads().shown().empty());
  EXPECT_TRUE(rec->calls.empty()) << "the close button's click stays the ad's";
  EXPECT_NE(frame().at(2, 300), kAmberColour) << "gone from the window";

  push_click({640, 300});
  frame();
  EXPECT_EQ(rec->calls, std::vector<std::string>{"play"}) << "the game has its taps back";
}

// The level under a full-screen ad is not drawn when nothing of it could show:
// the ad's picture has no see-through pixel, or a plain fill stands in for it.
TEST_F(AdOverlayTest, AFullScreenAdHidesTheGameOnlyWhenNothingShowsThroughIt) {
  ScratchFolder folder("curb-ad-pictures");
  Pixels solid{2, 2, std::vector<std::uint8_t>(16, 255)};
  Pixels veiled = solid;
  // Four bytes a pixel put the second pixel's alpha at index 7.
  veiled.rgba[7] = 128;  // one pixel of four half see-through
  ASSERT_EQ(write_png(folder.file("solid.png"), solid), "");
  ASSERT_EQ(write_png(folder.file("veiled.png"), veiled), "");
  PictureCache pictures(folder.path());
  const auto full_screen = [](const std::string& picture) {
    ShownAd ad = interstitial();
    ad.creative.full_screen = picture;
    return ad;
  };
  struct Row {
    const char* what;
    std::vector<ShownAd> shown;
    bool hidden;
  };
  const Row rows[] = {
      {"no ad", {}, false},
      {"a banner", {banner(AdSize::banner(), AdPosition::top)}, false},
      {"an opaque picture", {full_screen("solid")}, true},
      {"a picture with a see-through pixel", {full_screen("veiled")}, false},
      {"a picture that cannot be read", {full_screen("missing")}, true},
  };
  for (const Row& row : rows) {
    const std::vector<AdBox> boxes = ad_layout(row.shown, Canvas::fit(kScreen), kScreen);
    EXPECT_EQ(ads_hide_the_game(boxes, pictures, rt.error_log(), kScreen), row.hidden) << row.what;
  }
  // The ad is laid out for a window 730 pixels high and then judged against one of 740, so a strip
  // of 10 pixels at the bottom would still show the game.
  const std::vector<AdBox> smaller =
      ad_layout({full_screen("solid")}, Canvas::fit(kScreen), kScreen + glm::ivec2(0, 10));
  EXPECT_FALSE(ads_hide_the_game(smaller, pictures, rt.error_log(), kScreen + glm::ivec2(0, 20)))
      << "an ad short of the window's edge";
}

// Left of the close button, a rewarded ad shows the seconds to its reward on a
// dark pill with white words; an interstitial has its picture there.
TEST_F(AdOverlayTest, ARewardedAdCountsDownBesideItsCloseButtonAndAnInterstitialDoesNot) {
  // Counts pixels in the strip beside the close button. With that button at x 1196, y 18 and 66
  // pixels square, the strip is columns 1016 to 1175 and rows 37 to 64, 4480 pixels in all. Plain
  // amber counts as neither kind: its red of 238 is too high for dark and its blue of 40 too low
  // for white.
  const auto pill_pixels = [&](const Pixels& shot, const Rect& close) {
    int dark = 0;
    int white = 0;
    for (int y = static_cast<int>(close.y + close.h * 0.3f); y < close.y + close.h * 0.7f; ++y) {
      for (int x = static_cast<int>(close.x - 180); x < close.x - 20; ++x) {
        const glm::u8vec4 c = shot.at(x, y);
        dark += c.r < 120 && c.g < 100 ? 1 : 0;  // the pill dims the picture
        white += c.r > 230 && c.g > 230 && c.b > 230 ? 1 : 0;
      }
    }
    return std::pair(dark, white);
  };
  adnet::InterstitialAd interstitial(primary(), "unit");
  interstitial.load(request());
  frame();
  interstitial.show();
  frame();
  const Rect close = ad_layout(ads().shown(), Canvas::fit(kScreen), kScreen)[0].close;
  const auto [plain_dark, plain_white] = pill_pixels(frame(), close);
  EXPECT_EQ(plain_dark, 0) << "no pill on an interstitial";
  EXPECT_EQ(plain_white, 0);
  // The interstitial has to go before the rewarded ad is shown, so that the second count sees the
  // rewarded ad alone.
  ads().close_full_screen();

  adnet::RewardedAd rewarded(primary(), "unit");
  rewarded.load(request());
  frame();
  rewarded.show();
  frame();
  ASSERT_TRUE(ads().shown().back().reward_in);
  // The rectangle found for the interstitial serves again, as the close button's place depends on
  // the window and not on the kind of ad.
  const auto [dark, white] = pill_pixels(frame(), close);
  EXPECT_GT(dark, 1000) << "the pill";
  EXPECT_GT(white, 50) << "its words";
}

}  // namespace
}  // namespace curb
