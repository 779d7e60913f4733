#include <algorithm>
#include <string>

#include "tests/content/content_fixture.h"

namespace content_test {
namespace {

using nlohmann::json;

// Level 7 played by console lines as a player would: the lookout kicked down
// on foot, then the red car driven up the avenue through his three friends to
// the dealing point.
class Level7Play : public ShippedGame {
 protected:
  void SetUp() override {
    ShippedGame::SetUp();
    say("prefs set int Vehicle 4");
    say("prefs set int Level 7");
    say("prefs set int UnlockedLevel 7");
    say("load Level7");
    say("frames 1");
  }
  json get(const std::string& name) { return say("get \"#" + name + "\""); }
  bool shown(const std::string& name) { return get(name)["shown_in_hierarchy"].get<bool>(); }
  int kills() { return say("get \"#Walker Mags:Fight\" noenemiesdead")["value"].get<int>(); }
  void tap(const std::string& name) { say("tap \"#" + name + "\""); }
  void walk(double seconds) {
    say("axis \"Joystick Vertical\" 1");
    say("seconds " + std::to_string(seconds));
    say("axis \"Joystick Vertical\" 0");
  }
};

TEST_F(Level7Play, TheLookoutShowsTheDealingPointAndTheCarRunsTheDealersDownOnTheWay) {
  tap("Objective OK");
  walk(3);
  tap("Skip Button");
  tap("Drive OK");
  say("axis Throttle 1");
  say("seconds 3");
  say("axis Throttle 0");
  ASSERT_TRUE(shown("Walk Dialog"));
  tap("Walk OK");
  walk(16);
  ASSERT_TRUE(shown("Fight Dialog"));
  tap("Fight OK");
  walk(1.5);
  EXPECT_FALSE(shown("Dealing Point"));
  const char* kicks[] = {"Kick 1", "Kick 2", "Kick 3", "Kick 4"};
  for (int i = 0; i < 40 && kills() < 1; ++i) {
    tap(kicks[i % 4]);
    for (int step = 0; step < 8 && kills() < 1; ++step) say("seconds 0.1");
  }
  ASSERT_EQ(kills(), 1);
  say("frames 1");
  EXPECT_TRUE(shown("Dealing Point"));  // the first kill shows it
  ASSERT_TRUE(shown("Deliver Dialog"));
  tap("Deliver OK");
  EXPECT_TRUE(shown("Vehicle Control"));

  // Up the avenue at full throttle, keeping to the line of the parking spot.
  say("axis Throttle 1");
  for (int i = 0; i < 80 && !shown("Delivered Dialog"); ++i) {
    const float x = get("Stolen Car")["position"][0].get<float>();
    say("axis Steering " + std::to_string(std::clamp((-58.0f - x) * 0.3f, -1.0f, 1.0f)));
    say("seconds 0.25");
  }
  say("axis Throttle 0");
  say("axis Steering 0");
  EXPECT_EQ(kills(), 4);  // all three run down on the way
  ASSERT_TRUE(shown("Delivered Dialog"));
  const float delivered = get("Stolen Car")["position"][2].get<float>();
  say("seconds 1.1");
  EXPECT_FLOAT_EQ(get("Stolen Car")["position"][2].get<float>(), delivered);  // stopped there
  EXPECT_TRUE(shown("Level Complete"));
  EXPECT_EQ(say("get \"#Earning Text\"")["text"], " $ 1050");
  EXPECT_EQ(say("prefs get TotalEarning")["value"], 1050);  // paid once
  const json lines = say("log")["lines"];
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "complete"), 1);
  EXPECT_EQ(say("errors")["lines"], json::array());
}

}  // namespace
}  // namespace content_test
