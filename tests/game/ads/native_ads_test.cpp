/*
 * Checks how a panel script requests native ads, copies an arrived ad into the panel's texts and
 * pictures, and registers those parts with the ad so that the network knows them. Waking the panel
 * sends two requests at once and each later switch from disabled to enabled sends one more. The
 * ads arrive on later frames, and the newest one replaces what the panel shows. Tests compare the
 * parts, the network calls and the debug lines before and after those frames.
 */
#include <gtest/gtest.h>

#include "engine/ui/label.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/picture.h"
#include "game/ads/NativeAdsScript.h"
#include "tests/game/ads/ads_fixture.h"

namespace game {
namespace {

using Lines = std::vector<std::string>;

// A panel with every part, invisible until an ad arrives, its labels holding
// old text.
struct NativePanelTest : testing::AdsFixture {
  curb::SceneObject* panel = nullptr;
  NativeAdsScript* script = nullptr;
  curb::PanelGroup* group = nullptr;
  curb::Picture* icon = nullptr;
  curb::Picture* choices = nullptr;
  curb::Label* headline = nullptr;
  curb::Label* advertiser = nullptr;
  curb::Label* store = nullptr;
  curb::Label* body = nullptr;

  template <class T>
  T& part(const char* name) {
    // The part becomes a child of the panel, so the panel must exist before this is called. That
    // parentage also gives the paths such as /Panel/Icon that turn up in the registration calls.
    return rt.create_object(name, panel).add<T>();
  }
  void make_panel() {
    // The panel is created asleep because the script sends its requests as soon as it wakes. Its
    // references are all set by the time wake is called at the end; a script woken earlier would
    // start without them.
    panel = &rt.create_dormant("Panel");
    group = &panel->add<curb::PanelGroup>();
    group->set_alpha(0);
    icon = &part<curb::Picture>("Icon");
    // The icon starts inactive so that a test can tell whether the script switches it on when an
    // ad is shown.
    icon->object().set_active(false);
    choices = &part<curb::Picture>("Choices");
    headline = &part<curb::Label>("Headline");
    advertiser = &part<curb::Label>("Advertiser");
    store = &part<curb::Label>("Store");
    body = &part<curb::Label>("Body");
    // The old text is a marker: it must survive as long as no ad is shown, and must be gone from
    // all four labels afterwards, even where the ad has nothing to put there.
    for (curb::Label* l : {headline, advertiser, store, body}) l->text = "old";
    script = &panel->add<NativeAdsScript>();
    script->nativeAdCanvas = group;
    script->nativeAdIconImage = icon;
    script->nativeAdChoicesAdImage = choices;
    script->nativeAdHeadingText = headline;
    script->nativeAdAdvertiserText = advertiser;
    script->nativeAdStoreText = store;
    script->nativeAdBodyText = body;
    rt.wake(*panel);
  }
  static std::size_t count(const Lines& lines, const std::string& text) {
    // Counts lines that contain the text, not occurrences, so a line holding it twice still counts
    // once.
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) {
      return l.find(text) != std::string::npos;
    }));
  }
  static curb::adnet::AdnetSettings two_ads() {
    auto settings = curb::adnet::instant_settings();
    // The ads are served in turn and the list starts over: the first request gets Curbstone
    // Racing, the second Night Market and the third Curbstone Racing again.
    settings.primary.native_ads = {{"Curbstone Racing",
                                    "Curbstone Studio",
                                    "Play Store",
                                    "Race tonight.",
                                    {"icon-racing", 128, 128},
                                    {"ad-choices", 40, 15}},
                                   {"Night Market",
                                    "",
                                    "",
                                    "Every stall in town.",
                                    {"icon-market", 64, 64},
                                    {"choices-2", 40, 15}}};
    return settings;
  }
  static constexpr const char* kLoaded = "****************Native Ad  ----   loaded***********";
};

TEST_F(NativePanelTest, BothFirstRequestsFillThePanelInTurnAndTheLaterAdStays) {
  start_networks(two_ads());
  make_panel();
  // No frame has run yet, so both requests were sent during the waking itself and neither waited
  // for the answer to the other.
  const Lines requested = calls();
  EXPECT_EQ(count(requested, "create unit-native (unified native ads)"), 2u)
      << "once when created, once when shown";
  EXPECT_EQ(count(requested, "load"), 2u);
  rt.run_frames(2);

  EXPECT_EQ(count(log(), kLoaded), 2u);
  EXPECT_EQ(headline->text, "Night Market");
  EXPECT_EQ(advertiser->text, "") << "left out by the later ad: no old text stays";
  EXPECT_EQ(store->text, "");
  EXPECT_EQ(body->text, "Every stall in town.");
  EXPECT_EQ(icon->image, "icon-market");
  EXPECT_EQ(choices->image, "choices-2");
  EXPECT_TRUE(icon->object().active_self());
  EXPECT_EQ(group->alpha(), 1.0f);
  // The flag is down again because showing the ad used it up. This is what keeps a repeated
  // ShowNativeAd from filling the panel a second time.
  EXPECT_FALSE(script->unifiedNativeAdLoaded);
  ASSERT_TRUE(script->nativeAd);
  EXPECT_EQ(script->nativeAd->headline(), "Night Market");

  // Registered with the later ad, in order; advertiser and store never.
  const std::string ad = "native-ad#" + std::to_string(script->nativeAd->id());
  Lines registered;
  for (const std::string& line : calls()) {
    // Matching on the id of the ad the script holds leaves out the registrations made for the
    // earlier ad. The word after the id matters too: "native-ad#2 register" does not match a line
    // about native-ad#20.
    if (line.find(ad + " register") != std::string::npos) registered.push_back(line);
  }
  EXPECT_EQ(registered, (Lines{"primary: " + ad + " register icon /Panel/Icon",
                               "primary: " + ad + " register ad choices logo /Panel/Choices",
                               "primary: " + ad + " register headline /Panel/Headline",
                               "primary: " + ad + " register body /Panel/Body"}));
  EXPECT_TRUE(rt.error_log().lines().empty()) << rt.error_log().lines().front();
}

TEST_F(NativePanelTest, ShowingWithNothingWaitingChangesNothing) {
  start_networks();
  make_panel();
  calls();
  script->ShowNativeAd();  // before any ad has come
  EXPECT_EQ(headline->text, "old");
  EXPECT_EQ(group->alpha(), 0.0f);
  EXPECT_FALSE(icon->object().active_self());
  EXPECT_TRUE(calls().empty());

  rt.run_frames(2);
  ASSERT_EQ(headline->text, "Curbstone Racing");
  // Another fill from the same ad would write the same headline and go unnoticed, so the label
  // gets a different text that such a fill would overwrite.
  headline->text = "changed since";
  calls();
  script->ShowNativeAd();  // the ad has been shown already
  EXPECT_EQ(headline->text, "changed since");
  EXPECT_TRUE(calls().empty());
}

TEST_F(NativePanelTest, EnablingAgainRequestsAnAdThatReplacesTheShownOne) {
  start_networks(two_ads());
  make_panel();
  rt.run_frames(2);
  script->set_enabled(false);
  calls();
  rt.run_frames(2);
  EXPECT_TRUE(calls().empty()) << "disabling does nothing";
  script->set_enabled(true);
  // One request, not two: the request made at creation is not repeated, only the one tied to
  // enabling.
  EXPECT_EQ(count(calls(), "create unit-native"), 1u);
  rt.run_frames(2);
  EXPECT_EQ(headline->text, "Curbstone Racing") << "the third ad served";
  EXPECT_EQ(advertiser->text, "Curbstone Studio");
}

TEST_F(NativePanelTest, AFailedLoadLogsOnlyAndTheNextEnablingTriesAgain) {
  auto settings = curb::adnet::instant_settings();
  settings.primary.fill_rate = 0;
  start_networks(settings);
  make_panel();
  rt.run_frames(2);
  // Two lines, one for each of the two requests sent on waking; a failure of the first does not
  // hold back the second.
  EXPECT_EQ(count(log(), "Native ad failed to load: No fill"), 2u);
  calls();
  rt.run_frames(30);
  EXPECT_TRUE(calls().empty()) << "no retry";
  EXPECT_EQ(headline->text, "old");
  EXPECT_EQ(group->alpha(), 0.0f);
  // Switching off and on is the way to another try, because the thirty quiet frames above show
  // that time alone brings none.
  script->set_enabled(false);
  script->set_enabled(true);
  EXPECT_EQ(count(calls(), "create unit-native"), 1u);
}

}  // namespace
}  // namespace game
