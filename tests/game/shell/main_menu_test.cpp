/*
 * Drives the main menu through its fixture scenes and checks the rating prompt, the links, the
 * ads, the Play switch and the back key. The usual way in is launch(), which runs the splash first
 * so that the ad service exists; then operations are invoked by name and frames run by hand.
 * Results are read from scene objects, the preference store and the logs of sounds, links and ad
 * calls. Those logs empty when read, so a bare calls() or sounds() marks where the part under test
 * begins.
 */
#include "game/shell/MainMenu.h"

#include "engine/prefs/prefs_store.h"
#include "tests/game/shell/shell_rig.h"

namespace game::testing {
namespace {

struct MainMenuTest : ShellRig {
  // The menu comes back, as it does after Back from the vehicle selection.
  void show_again() {
    // Off then on makes a new showing without reloading the scene. Each showing adds one to
    // "ShowRateDialog", and no frame has to run before the result can be checked.
    object("MainMenuScript").set_active(false);
    object("MainMenuScript").set_active(true);
  }
  void play_and_switch() {
    curb::invoke(menu(), "Play");
    rt.run_frames(100);
  }
  void back_from_shop() {
    curb::invoke(shop(), "BackButtonFun");
    rt.run_frames(100);
  }
};

// The count starts at 1 on a fresh store. The first two showings see 1 and 2; the third sees 3, a
// multiple of 3, opens the prompt and leaves 4.
TEST_F(MainMenuTest, FreshInstallPromptsOnTheThirdShowingAndCountsOnToFour) {
  launch();
  EXPECT_FALSE(shown("Rate Dialog"));
  show_again();
  EXPECT_FALSE(shown("Rate Dialog"));
  show_again();
  EXPECT_TRUE(shown("Rate Dialog"));
  EXPECT_EQ(prefs->get_int("ShowRateDialog"), 4);
}

TEST_F(MainMenuTest, RatingPromptAtAShowingFollowsTheCounterAndTheRatedFlag) {
  struct Case {
    const char* what;
    int counter;  // stored "ShowRateDialog"
    int rated;    // stored "AlreadyRated"
    bool up_before;
    bool up_after;
  };
  const Case cases[] = {
      {"a multiple of 3 opens it", 6, 0, false, true},
      {"other counts leave it closed", 7, 0, false, false},
      {"other counts leave an open prompt open", 7, 0, true, true},
      {"rated closes it at a multiple of 3", 9, 1, true, false},
      {"rated closes it at any count", 5, 1, true, false},
      {"a rated value of 2 never opens it", 9, 2, false, false},
      {"a rated value of 2 never closes it", 9, 2, true, true},
  };
  launch();
  for (const Case& c : cases) {
    prefs->set_int("ShowRateDialog", c.counter);
    prefs->set_int("AlreadyRated", c.rated);
    // The prompt is put in a known state first, because a showing can open it, close it or leave
    // it as it was.
    object("Rate Dialog").set_active(c.up_before);
    show_again();
    EXPECT_EQ(shown("Rate Dialog"), c.up_after) << c.what;
    EXPECT_EQ(prefs->get_int("ShowRateDialog"), c.counter + 1) << c.what;
  }
}

TEST_F(MainMenuTest, RatingFromThePromptClosesItForGoodAndOpensTheStorePage) {
  prefs->set_int("ShowRateDialog", 3);
  launch();
  ASSERT_TRUE(shown("Rate Dialog"));
  sounds();
  curb::invoke(menu(), "RateUsButton");
  EXPECT_FALSE(shown("Rate Dialog"));
  EXPECT_EQ(prefs->get_int("AlreadyRated"), 1);
  EXPECT_EQ(sounds(), std::vector<std::string>{"click"});
  EXPECT_EQ(device().take_opened_links(), std::vector<std::string>{"https://store.test/curbstone"});
  // The launch moved the count from 3 to 4, so these showings see 4, 5 and 6. The last would open
  // the prompt again if "AlreadyRated" were not 1.
  for (int showing = 0; showing < 3; ++showing) {
    show_again();
    EXPECT_FALSE(shown("Rate Dialog"));
  }
  EXPECT_EQ(prefs->get_int("ShowRateDialog"), 7);
}

TEST_F(MainMenuTest, TheLinkButtonsOpenTheirPagesAndOnlyTheRatingLinkMarksRated) {
  struct Case {
    const char* operation;
    const char* link;
    bool clicks;
    int rated;
  };
  const Case cases[] = {
      {"RateUsLink", "https://store.test/curbstone", true, 1},
      {"MoreAppsButton", "https://store.test/dev", true, 0},
      {"FB", "https://social.test/maker", false, 0},
  };
  for (const Case& c : cases) {
    launch();
    // RateUsLink stores 1 and the store outlives launch(), so the flag has to be cleared for the
    // next case.
    prefs->set_int("AlreadyRated", 0);
    object("Rate Dialog").set_active(true);
    sounds();
    curb::invoke(menu(), c.operation);
    EXPECT_EQ(device().take_opened_links(), std::vector<std::string>{c.link}) << c.operation;
    EXPECT_EQ(!sounds().empty(), c.clicks) << c.operation;
    EXPECT_EQ(prefs->get_int("AlreadyRated"), c.rated) << c.operation;
    EXPECT_TRUE(shown("Rate Dialog")) << c.operation << " leaves the prompt alone";
  }
}

TEST_F(MainMenuTest, StartingTheMenuAsksForTheSecondaryInterstitialThenShowsTheBanner) {
  enter("Splash");
  rt.run_frames(5);
  calls();
  enter("Main Menu");
  const auto lines = calls();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("secondary: cache interstitial at Default"), std::string::npos)
      << lines[0];
  // The splash created two rewarded ads before this banner, which makes it number 3; the menu
  // shows that one and creates none.
  EXPECT_NE(lines[1].find("banner#3 show"), std::string::npos) << lines[1];
}

TEST_F(MainMenuTest, PlaySwitchesToTheVehicleSelectionOnTheHundredthFrame) {
  launch();
  sounds();
  curb::invoke(menu(), "Play");
  EXPECT_EQ(sounds(), std::vector<std::string>{"click"});
  EXPECT_TRUE(shown("Menu Loading"));
  // The bar gains one a frame: at 99 the menu is still up, and the next frame does the whole
  // switch and resets the bar.
  rt.run_frames(99);
  EXPECT_FLOAT_EQ(object("Menu Bar").require<curb::Slider>().value(), 99.0f);
  EXPECT_TRUE(shown("Menu Panel"));
  EXPECT_FALSE(shown("VehicleSelectionScript"));
  rt.run_frames(1);
  EXPECT_TRUE(shown("Shop Panel"));
  EXPECT_TRUE(shown("VehicleSelectionScript"));
  EXPECT_FALSE(shown("Menu Panel"));
  EXPECT_FALSE(shown("Menu Loading"));
  EXPECT_FALSE(shown("MainMenuScript"));
  EXPECT_FLOAT_EQ(object("Menu Bar").require<curb::Slider>().value(), 0.0f);
  EXPECT_FALSE(object("MainMenuScript").require<MainMenu>().check);
}

TEST_F(MainMenuTest, OnlyPlaysAfterTheFirstOfTheRunShowAnInterstitial) {
  launch();
  calls();
  play_and_switch();
  EXPECT_FALSE(shows_interstitial(calls()));
  // True means the first Play of the run is behind, so the next one may show an ad.
  EXPECT_TRUE(MainMenu::isfirsttimeplay);
  back_from_shop();
  ASSERT_TRUE(shown("Menu Panel"));
  curb::invoke(menu(), "Play");
  EXPECT_TRUE(shows_interstitial(calls()));
  rt.run_frames(100);
  EXPECT_TRUE(shown("Shop Panel"));
}

// The flag is a static member, so the menu object made by the reload still finds it set.
TEST_F(MainMenuTest, TheFirstPlayFlagOutlivesAReloadOfTheMenuScene) {
  launch();
  play_and_switch();
  enter("Main Menu");  // back from a level: the same run
  calls();
  curb::invoke(menu(), "Play");
  EXPECT_TRUE(shows_interstitial(calls()));
}

TEST_F(MainMenuTest, TheBackKeyShowsTheExitDialogEveryFrameItIsHeld) {
  launch();
  rt.input().back_held = true;
  rt.run_frames(1);
  EXPECT_TRUE(shown("Exit Dialog"));
  // No closes the dialog at once, but the key counts for as long as it is held, so the next frame
  // opens it again.
  curb::invoke(menu(), "ExitDialogNoButton");
  EXPECT_FALSE(shown("Exit Dialog"));
  rt.run_frames(1);
  EXPECT_TRUE(shown("Exit Dialog")) << "still held";
  rt.input().back_held = false;
  curb::invoke(menu(), "ExitDialogNoButton");
  rt.run_frames(5);
  EXPECT_FALSE(shown("Exit Dialog"));
  curb::invoke(menu(), "ExitDialogYesButton");
  EXPECT_TRUE(rt.quit_requested());
}

TEST_F(MainMenuTest, TheBackKeyDoesNothingWhileAnotherPanelIsUp) {
  launch();
  play_and_switch();
  rt.input().back_held = true;
  rt.run_frames(3);
  EXPECT_FALSE(shown("Exit Dialog"));
  curb::invoke(shop(), "NextBtnFun");
  rt.run_frames(100);
  ASSERT_TRUE(shown("LevelSelectionScript"));
  rt.run_frames(3);
  EXPECT_FALSE(shown("Exit Dialog"));
}

// A back press while Play's bar fills asks to quit; the shop that follows
// dismisses the question, so no No is left to press on a menu that is gone.
TEST_F(MainMenuTest, TheQuitQuestionAskedWhilePlayLoadsGoesWithTheMenu) {
  launch();
  curb::invoke(menu(), "Play");
  rt.input().back_held = true;
  rt.run_frames(2);
  rt.input().back_held = false;
  ASSERT_TRUE(shown("Exit Dialog"));
  // Two frames of the bar have passed, so 100 more carry it past the switch.
  rt.run_frames(100);
  ASSERT_TRUE(shown("Shop Panel"));
  EXPECT_FALSE(shown("Exit Dialog"));
  EXPECT_EQ(errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace game::testing
