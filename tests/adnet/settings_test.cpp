/*
 * Checks how AdnetSettings::from_json turns a json object into settings: a key left out keeps its
 * default, a key given replaces it, and a value that cannot be taken throws a SettingsError whose
 * text starts with the dotted path to the culprit. The last test puts the shipped settings file
 * through the same reader, so a change to either that breaks the other shows here. The tests share
 * no state.
 */
#include "engine/adnet/adnet_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace curb::adnet {
namespace {

using nlohmann::json;

TEST(AdnetSettings, MissingKeysKeepTheirDefaults) {
  const AdnetSettings s = AdnetSettings::from_json(json::object());
  EXPECT_EQ(s.seed, 1u);
  EXPECT_DOUBLE_EQ(s.primary.fill_rate, 1.0);
  EXPECT_TRUE(s.primary.reward_granted);
  // The default list already holds one ad, which is what lets the next test tell replacing from
  // appending: one given ad must leave a size of 1, not 2.
  EXPECT_EQ(s.primary.native_ads.size(), 1u);
  EXPECT_TRUE(s.secondary.app_id.empty());
}

TEST(AdnetSettings, ValuesAreRead) {
  const json j = json::parse(R"({
    "seed": 42,
    "house_ads": [{"title": "T", "line": "L", "banner": "b", "full_screen": "f"}],
    "primary": {"load_seconds": 0.5, "fill_rate": 0.25, "no_fill_message": "Nothing",
                "reward_granted": false, "reward_type": "gems", "reward_amount": 2.5,
                "native_ads": [{"headline": "H", "icon": {"name": "i", "width": 8, "height": 9}}]},
    "secondary": {"app_id": "id", "app_signature": "sig", "start_seconds": 3,
                  "load_error": "InternetUnavailable", "click_record_error": "UriInvalid"}
  })");
  const AdnetSettings s = AdnetSettings::from_json(j);
  EXPECT_EQ(s.seed, 42u);
  EXPECT_EQ(s.house_ads, (std::vector<HouseAd>{{"T", "L", "b", "f"}}))
      << "the list replaces the default ad";
  EXPECT_DOUBLE_EQ(s.primary.load_seconds, 0.5);
  EXPECT_DOUBLE_EQ(s.primary.fill_rate, 0.25);
  EXPECT_EQ(s.primary.no_fill_message, "Nothing");
  EXPECT_FALSE(s.primary.reward_granted);
  EXPECT_EQ(s.primary.reward.type, "gems");
  EXPECT_DOUBLE_EQ(s.primary.reward.amount, 2.5);
  // An ASSERT, unlike its neighbours, because the lines below index element 0 and must not run on
  // an empty list.
  ASSERT_EQ(s.primary.native_ads.size(), 1u) << "the list replaces the default ad";
  EXPECT_EQ(s.primary.native_ads[0].headline, "H");
  EXPECT_EQ(s.primary.native_ads[0].icon, (AdPicture{"i", 8, 9}));
  EXPECT_EQ(s.secondary.app_id, "id");
  EXPECT_EQ(s.secondary.app_signature, "sig");
  EXPECT_DOUBLE_EQ(s.secondary.start_seconds, 3);
  EXPECT_EQ(s.secondary.load_error, "InternetUnavailable");
  EXPECT_EQ(s.secondary.click_record_error, "UriInvalid");
}

TEST(AdnetSettings, ErrorsNameThePathAndWhatWasExpected) {
  struct Case {
    const char* json;
    const char* message;
  };
  // Messages are compared whole, so rewording one in the reader means changing it here too. List
  // places count from 0: in the house_ads case the first ad is accepted and the second has the
  // number for a banner, hence house_ads[1].banner.
  const Case cases[] = {
      {R"([])", "adnet: expected an object"},
      {R"({"primery": {}})", "adnet.primery: unknown key"},
      {R"({"primary": {"fill_rate": 1.5}})",
       "adnet.primary.fill_rate: expected a number from 0 to 1"},
      {R"({"primary": {"load_seconds": -1}})",
       "adnet.primary.load_seconds: expected seconds from 0 to 1000000"},
      {R"({"primary": {"reward_granted": 1}})",
       "adnet.primary.reward_granted: expected true or false"},
      {R"({"primary": {"native_ads": []}})", "adnet.primary.native_ads: expected a list of ads"},
      {R"({"primary": {"native_ads": [{"icon": {"width": 0}}]}})",
       "adnet.primary.native_ads[0].icon.width: expected a size in pixels from 1 to 4096"},
      {R"({"house_ads": []})", "adnet.house_ads: expected a list of ads"},
      {R"({"house_ads": [{"title": "T"}, {"banner": 3}]})",
       "adnet.house_ads[1].banner: expected a text"},
      {R"({"house_ads": [{"picture": "p"}]})", "adnet.house_ads[0].picture: unknown key"},
      {R"({"seed": -3})", "adnet.seed: expected a whole number of 0 or more"},
      {R"({"secondary": {"app_signature": 12345}})",
       "adnet.secondary.app_signature: expected a text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      AdnetSettings::from_json(json::parse(c.json));
      // Reached only when nothing was thrown. It records the failure without leaving the loop, so
      // the remaining cases still run; an exception of another type is not caught here and ends
      // the test.
      ADD_FAILURE() << "accepted";
    } catch (const SettingsError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(AdnetSettings, TheShippedSettingsFileReads) {
  std::ifstream in(std::string(CURB_SOURCE_DIR) + "/content/settings.json");
  ASSERT_TRUE(in) << "content/settings.json is missing";
  // The arguments after the stream are no callback, exceptions on, and comments ignored, so the
  // settings file may carry comments that strict JSON forbids.
  const json settings = json::parse(in, nullptr, true, true);
  // Must come before the lookup below: on a const json, operator[] with an absent key is undefined
  // behaviour, not an exception.
  ASSERT_TRUE(settings.contains("adnet"));
  const AdnetSettings s = AdnetSettings::from_json(settings["adnet"]);
  EXPECT_FALSE(s.secondary.app_id.empty()) << "the secondary network could never start";
  EXPECT_GE(s.primary.native_ads.size(), 1u);
  for (const HouseAd& ad : s.house_ads) {
    EXPECT_FALSE(ad.title.empty() || ad.line.empty() || ad.banner.empty() || ad.full_screen.empty())
        << "a house ad shows a title, a line and both pictures";
  }
}

}  // namespace
}  // namespace curb::adnet
