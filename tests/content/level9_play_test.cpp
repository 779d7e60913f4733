#include <string>

#include "tests/content/content_fixture.h"

namespace content_test {
namespace {

using nlohmann::json;

// Level 9 played by console lines as a player would: taps, the stick and
// frames; the rest is looking.
class Level9Play : public ShippedGame {
 protected:
  void SetUp() override {
    ShippedGame::SetUp();
    say("prefs set int Vehicle 2");
    say("prefs set int Level 9");
    say("prefs set int UnlockedLevel 9");
    say("load Level9");
    say("frames 1");
  }
  bool shown(const std::string& name) {
    return say("get \"#" + name + "\"")["shown_in_hierarchy"].get<bool>();
  }
  int kills() { return say("get \"#Walker Rosa:Fight\" noenemiesdead")["value"].get<int>(); }
  void tap(const std::string& name) { say("tap \"#" + name + "\""); }
  void walk(double seconds) {
    say("axis \"Joystick Vertical\" 1");
    say("seconds " + std::to_string(seconds));
    say("axis \"Joystick Vertical\" 0");
  }
  // Kicks until `target` kills, walking a step now and then to stay in reach.
  void fight_until(int target) {
    const char* kicks[] = {"Kick 1", "Kick 2", "Kick 3", "Kick 4"};
    for (int i = 0; i < 120 && kills() < target; ++i) {
      tap(kicks[i % 4]);
      for (int step = 0; step < 8 && kills() < target; ++step) say("seconds 0.1");
    }
  }
};

TEST_F(Level9Play, EightKillsRevealTwoBagsAndBothBagsCompleteTheLevel) {
  tap("Objective OK");
  walk(3);
  ASSERT_TRUE(shown("Conversation Camera"));
  tap("Skip Button");
  ASSERT_TRUE(shown("Drive Dialog"));
  tap("Drive OK");
  say("axis Throttle 1");
  say("seconds 3");
  ASSERT_TRUE(shown("Walk Dialog"));
  say("axis Throttle 0");
  tap("Walk OK");
  // Out at the driver's door, left of the car: a step across to the middle of the avenue.
  say("axis \"Joystick Horizontal\" -1");
  say("seconds 0.6");
  say("axis \"Joystick Horizontal\" 0");
  walk(17.5);
  ASSERT_TRUE(shown("Fight Dialog"));
  tap("Fight OK");
  walk(1.5);
  fight_until(3);
  ASSERT_EQ(kills(), 3);
  walk(4.5);  // on to the second group
  fight_until(6);
  ASSERT_EQ(kills(), 6);
  say("seconds 1.1");
  EXPECT_TRUE(shown("Bag 1"));  // the sixth kill shows the first bag
  EXPECT_FALSE(shown("Bag 2"));
  walk(4.5);  // on to the last two
  fight_until(8);
  ASSERT_EQ(kills(), 8);
  say("seconds 1.1");
  EXPECT_TRUE(shown("Bag 2"));
  EXPECT_FALSE(shown("Level Complete"));  // the kills only open the way
  ASSERT_TRUE(shown("After Fight Dialog"));
  tap("After Fight OK");
  EXPECT_FALSE(shown("Kick 1"));
  for (int i = 0; i < 40 && shown("Bag 2"); ++i) walk(0.5);
  EXPECT_FALSE(shown("Bag 1"));
  EXPECT_FALSE(shown("Bag 2"));
  say("seconds 1.1");  // a second after the second bag
  EXPECT_TRUE(shown("Level Complete"));
  EXPECT_EQ(say("get \"#Earning Text\"")["text"], " $ 1350");
  EXPECT_EQ(say("prefs get TotalEarning")["value"], 1350);
  EXPECT_EQ(say("prefs get UnlockedLevel")["value"], 10);
  EXPECT_EQ(say("errors")["lines"], json::array());
}

}  // namespace
}  // namespace content_test
