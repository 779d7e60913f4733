#include <gtest/gtest.h>

#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "game/mission/GameManager.h"
#include "game/mission/TalkingGuyScript.h"
#include "tests/support/shipped_console.h"

namespace game::testing {
namespace {

// The shipped game from its first scene, played through the console with
// what a player gives it: taps, the back key and frames. The rest only looks.
class WholeRun : public curb::testing::ShippedConsole {
 protected:
  void tap(const std::string& path) { say("tap \"" + path + "\""); }
  void frames(int n) { say("frames " + std::to_string(n)); }
  std::string scene() { return say("scene")["scene"]; }
  bool shown(const std::string& path) { return say("get \"" + path + "\"")["shown_in_hierarchy"]; }
  std::string text(const std::string& path) {
    return say("get \"" + path + ":Label\" text")["value"];
  }
  int cash() { return say("prefs get TotalEarning int")["value"]; }
  // Frames until a background load has switched `name` in; bounded, and
  // yielding so the loading thread gets its turns.
  void frames_until_scene(const std::string& name) {
    for (int i = 0; i < 1000000 && scene() != name; ++i) {
      std::this_thread::yield();
      frames(1);
    }
    ASSERT_EQ(scene(), name);
  }
  static bool shows_interstitial(const nlohmann::json& calls) {
    for (const auto& call : calls) {
      const std::string line = call;
      if (line.starts_with("primary: interstitial#") && line.ends_with(" show")) return true;
    }
    return false;
  }
  // A rewarded ad from the shop's button, watched to its end (5 s with the
  // shipped settings), and a second for the next one to load.
  void watch_ad() {
    tap("/Vehicle Selection Panel/Watch Ad Button");
    frames(7 * 60);
  }
};

TEST_F(WholeRun, SplashMenuShopLevelsALevelAndBackToTheExitDialog) {
  // The splash: the game's name and picture while it waits, then the menu.
  EXPECT_EQ(scene(), "Splash");
  EXPECT_EQ(text("/Splash/Title"), "CURBSTONE");
  EXPECT_TRUE(shown("/Splash/Logo"));
  frames_until_scene("Main Menu");
  ASSERT_TRUE(shown("/Main Menu Panel"));

  // The shop, on the owned first character.
  tap("/Main Menu Panel/Play Button");
  EXPECT_TRUE(shown("/Loading"));
  frames(100);
  ASSERT_TRUE(shown("/Vehicle Selection Panel"));
  EXPECT_FALSE(shown("/Main Menu Panel"));
  EXPECT_TRUE(shown("/Vinnie"));
  EXPECT_FALSE(shown("/Vehicle Selection Panel/Left Button"));
  EXPECT_EQ(text("/Vehicle Selection Panel/Cash"), "0$");

  // Browse to the next one: locked, and too dear for no cash.
  tap("/Vehicle Selection Panel/Right Button");
  frames(1);
  EXPECT_TRUE(shown("/Rosa"));
  EXPECT_FALSE(shown("/Vinnie"));
  EXPECT_EQ(text("/Vehicle Selection Panel/Price"), "100$");
  EXPECT_TRUE(shown("/Vehicle Selection Panel/Locked Image"));
  tap("/Vehicle Selection Panel/Next Button");
  EXPECT_TRUE(shown("/Vehicle Selection Panel/Insufficient Cash Dialog"));
  tap("/Vehicle Selection Panel/Insufficient Cash Dialog/OK Button");

  // Each rewarded ad pays 50; three buy her, with 50 to spare.
  for (int ad = 1; ad <= 3; ++ad) {
    watch_ad();
    EXPECT_EQ(cash(), 50 * ad);
  }
  EXPECT_EQ(text("/Vehicle Selection Panel/Cash"), "150$");
  tap("/Vehicle Selection Panel/Buy Button");
  ASSERT_TRUE(shown("/Vehicle Selection Panel/Unlock Dialog"));
  tap("/Vehicle Selection Panel/Unlock Dialog/Yes Button");
  frames(1);
  EXPECT_EQ(cash(), 50);
  EXPECT_EQ(text("/Vehicle Selection Panel/Cash"), "50$");
  EXPECT_FALSE(shown("/Vehicle Selection Panel/Locked Image"));

  // Back to the menu and in again: the shop comes back on her.
  tap("/Vehicle Selection Panel/Back Button");
  frames(100);
  ASSERT_TRUE(shown("/Main Menu Panel"));
  EXPECT_FALSE(shown("/Rate Us Dialog"));
  say("ads");
  tap("/Main Menu Panel/Play Button");
  EXPECT_TRUE(shows_interstitial(say("ads")["calls"])) << "the second Play of the run";
  frames(100);
  ASSERT_TRUE(shown("/Vehicle Selection Panel"));
  EXPECT_TRUE(shown("/Rosa"));

  // On to the level selection, where only level 1 is open.
  tap("/Vehicle Selection Panel/Next Button");
  frames(100);
  ASSERT_TRUE(shown("/Level Selection Panel"));
  EXPECT_EQ(say("prefs get Vehicle int")["value"], 2);
  EXPECT_FALSE(shown("/Level Selection Panel/Level 1/Lock"));
  EXPECT_TRUE(shown("/Level Selection Panel/Level 2/Lock"));
  EXPECT_TRUE(shown("/Level Selection Panel/Level 15/Lock"));
  tap("/Level Selection Panel/Level 2");
  ASSERT_TRUE(shown("/Level Selection Panel/Lock Dialog"));
  tap("/Level Selection Panel/Lock Dialog/OK Button");
  EXPECT_FALSE(shown("/Level Selection Panel/Lock Dialog"));

  // Level 1, with the character bought, then back to the menu from its pause menu.
  tap("/Level Selection Panel/Level 1");
  EXPECT_TRUE(shown("/Level Selection Panel/Loading"));
  frames_until_scene("Level1");
  EXPECT_EQ(say("prefs get Level int")["value"], 1);
  EXPECT_TRUE(shown("/GameManager/Characters/Walker Rosa"));
  tap("/GameManager/Canvas/Objectives/Objective Dialog/Objective OK");
  tap("/GameManager/Canvas/All Controls/Pause Button");
  tap("/GameManager/Canvas/Pause Menu/Menu Button");
  frames_until_scene("Main Menu");

  // The menu's third showing brings up the rating prompt; later closes it.
  ASSERT_TRUE(shown("/Rate Us Dialog"));
  tap("/Rate Us Dialog/Later Button");
  EXPECT_FALSE(shown("/Rate Us Dialog"));

  EXPECT_EQ(say("errors")["lines"], nlohmann::json::array()) << "nothing went wrong on the way";

  // The menu's links (headless, each is an error line saying it was not opened): the game's store
  // page (which counts as rated), the maker's page in the store and the maker's social page, from
  // the settings.
  tap("/Main Menu Panel/Rate Button");
  tap("/Main Menu Panel/More Games Button");
  tap("/Main Menu Panel/Social Button");
  const nlohmann::json links = say("links")["links"];
  ASSERT_EQ(links.size(), 3u);
  EXPECT_TRUE(std::string(links[0]).find("/apps/curbstone") != std::string::npos);
  EXPECT_TRUE(std::string(links[1]).find("/studios/curbstone-studio") != std::string::npos);
  EXPECT_TRUE(std::string(links[2]).find("curbstonestudio") != std::string::npos);
  EXPECT_EQ(say("prefs get AlreadyRated int")["value"], 1);

  // The back key opens the exit dialog; No closes it; Yes quits.
  say("key back down");
  frames(1);
  say("key back up");
  ASSERT_TRUE(shown("/Exit Dialog"));
  tap("/Exit Dialog/No Button");
  frames(1);
  EXPECT_FALSE(shown("/Exit Dialog"));
  say("key back down");
  frames(1);
  say("key back up");
  tap("/Exit Dialog/Yes Button");
  EXPECT_TRUE(console->finished());
}

}  // namespace
}  // namespace game::testing
