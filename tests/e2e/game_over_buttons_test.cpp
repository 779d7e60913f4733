#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/route_player.h"

namespace curb::testing {
namespace {

// The result screen after a route driven to its end: every third level asks
// for a rating.
class GameOverButtons : public RoutePlayer {
 protected:
  void complete(int level) {
    // The level played is also the highest unlocked, so completing level 3 must raise the stored
    // value to 4.
    start(level, 6, level, 0);
    ok("frames 1");
    tap("/Canvas/Skip Intro");
    drive_by_the_pointer(car);
    ok("axis Throttle 0");
    ok("seconds 4.1");
    ASSERT_EQ(scene(), "Game Over");
    ok("frames 1");
    ASSERT_TRUE(shown("/Canvas/Level Complete Panel"));
  }
  const std::string car = "/Cars/Car Lou";
};

TEST_F(GameOverButtons, RateLaterClosesThePromptAndRestartRunsTheLevelAgain) {
  complete(3);
  EXPECT_TRUE(shown("/Canvas/Rate Dialog"));
  EXPECT_EQ(prefs("Rateus"), 1);
  tap("/Canvas/Rate Dialog/Later Button");
  EXPECT_FALSE(shown("/Canvas/Rate Dialog"));
  EXPECT_EQ(prefs("RateUs"), nullptr);
  EXPECT_EQ(prefs("UnlockedLevel"), 4);

  tap("/Canvas/Restart Button");
  EXPECT_TRUE(shown("/Canvas/Loading"));
  ok("seconds 1.9");
  EXPECT_EQ(scene(), "Game Over");
  ok("seconds 0.2");
  EXPECT_EQ(scene(), "Game Play");
  ok("frames 1");
  EXPECT_EQ(prefs("Level"), 3);
  EXPECT_TRUE(shown("/Route C"));
  EXPECT_EQ(position(car), nlohmann::json::parse("[-61.0, 0.5, -85.0]"));
}

// Next keeps to the routes: after the route of level 3 comes the route of
// level record 4, in the same route scene, not the mission the level grid
// opens as its fourth.
TEST_F(GameOverButtons, NextAfterLevelThreeDrivesTheRouteOfLevelRecordFour) {
  complete(3);
  tap("/Canvas/Rate Dialog/Later Button");
  tap("/Canvas/Next Button");
  ok("seconds 2.1");
  EXPECT_EQ(scene(), "Game Play");
  ok("frames 1");
  EXPECT_EQ(prefs("Level"), 4);
  EXPECT_TRUE(shown("/Route A"));
  EXPECT_FALSE(shown("/Route C"));
  EXPECT_EQ(text("/Canvas/Target"), "30/");
  EXPECT_EQ(text("/Canvas/Time"), "43Sec");
  EXPECT_EQ(position(car), nlohmann::json::parse("[63.0, 0.5, -85.0]"));
}

TEST_F(GameOverButtons, RateNowOpensTheStorePageAndTheMenuButtonLeavesForTheMainMenu) {
  complete(6);
  ASSERT_TRUE(shown("/Canvas/Rate Dialog"));
  ok("links");
  tap("/Canvas/Rate Dialog/Now Button");
  EXPECT_FALSE(shown("/Canvas/Rate Dialog"));
  EXPECT_EQ(prefs("RateUs"), 1);
  const auto links = ok("links")["links"];
  ASSERT_EQ(links.size(), 1u);
  // The result screen's own rating link, not the main menu's.
  EXPECT_EQ(links[0],
            "https://store.curbstone-game.example/apps/curbstone/reviews/new?from=result");

  tap("/Canvas/Menu Button");
  ok("seconds 2.1");
  EXPECT_EQ(scene(), "Main Menu");
  EXPECT_EQ(prefs("Level"), 6);
}

}  // namespace
}  // namespace curb::testing
