/*
 * Opens the level grid inside the Main Menu scene and checks what its handlers store, show, play
 * and load. A test puts an unlock count in the prefs, launches the game, activates the grid and
 * then calls handlers by name. The prefs store outlives the repeated launches within one test. The
 * call, sound and error logs return only what is new, so tests empty them before the step they
 * measure.
 */
#include "game/shell/Levelselection.h"

#include "engine/prefs/prefs_store.h"
#include "tests/game/shell/shell_rig.h"

namespace game::testing {
namespace {

// The fixture's grid has ten level buttons, "Level 1" to "Level 10"; the
// manifest has scenes Level1 and Level3 only.
struct LevelSelectionTest : ShellRig {
  // Zero leaves the key absent, which gives the first-run path. The count has to be stored before
  // the script is activated: tests read the locks right afterwards, with no frame in between.
  void open_levels(int unlocked) {
    if (unlocked > 0) prefs->set_int("UnlockedLevel", unlocked);
    launch();
    object("LevelSelectionScript").set_active(true);
    object("Level Panel").set_active(true);
  }
  // Visibility is read through the hierarchy, so under a hidden panel a lock would always count as
  // hidden.
  bool lock_shown(int level) {
    return shown("Level Panel/Level " + std::to_string(level) + "/Lock");
  }
  std::vector<int> locked_levels() {
    std::vector<int> locked;
    for (int level = 1; level <= 10; ++level) {
      if (lock_shown(level)) locked.push_back(level);
    }
    return locked;
  }
};

TEST_F(LevelSelectionTest, FirstShowingOpensLevelOneAndMarksTheFirstRun) {
  open_levels(0);
  EXPECT_EQ(prefs->get_int("UnlockedLevel"), 1);
  EXPECT_EQ(prefs->get_string("1"), "1 0");
  EXPECT_EQ(locked_levels(), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(levels().levelNum, 1);
}

TEST_F(LevelSelectionTest, TheLocksOfOpenLevelsAreHiddenAndNoMore) {
  struct Case {
    int unlocked;
    std::vector<int> locked;
  };
  const Case cases[] = {
      {3, {4, 5, 6, 7, 8, 9, 10}},
      {10, {}},
      {11, {}},  // more than the grid holds: every button opens, nothing else happens
  };
  for (const Case& c : cases) {
    open_levels(c.unlocked);
    EXPECT_EQ(locked_levels(), c.locked) << c.unlocked;
    EXPECT_FALSE(prefs->has("1")) << "only a first run writes it";
    EXPECT_EQ(prefs->get_int("UnlockedLevel"), c.unlocked);
    EXPECT_TRUE(errors().empty()) << c.unlocked;
  }
}

// Level 4 is above the 3 unlocked. Its number is stored even though it is refused, so the stored
// level does not prove that a level was opened.
TEST_F(LevelSelectionTest, ALockedLevelStoresItsNumberAndShowsTheLockDialogOnly) {
  open_levels(3);
  calls();
  sounds();
  curb::invoke(levels(), "LoadLevel", std::string("4"));
  EXPECT_EQ(prefs->get_int("Level"), 4);
  EXPECT_TRUE(shown("Level Panel/Lock Dialog"));
  EXPECT_FALSE(shown("Level Loading"));
  EXPECT_EQ(sounds(), (std::vector<std::string>{"click", "click"}));
  EXPECT_FALSE(has(calls(), "secondary: show interstitial"));
  curb::invoke(levels(), "OkButtonClick");
  EXPECT_FALSE(shown("Level Panel/Lock Dialog"));
  rt.run_frames(120);
  EXPECT_EQ(rt.scene_name(), "Main Menu");
}

TEST_F(LevelSelectionTest, AnOpenLevelAsksForTheSecondaryInterstitialAndLoadsItsScene) {
  open_levels(3);
  calls();
  sounds();
  curb::invoke(levels(), "LoadLevel", std::string("3"));
  EXPECT_EQ(prefs->get_int("Level"), 3);
  EXPECT_FALSE(shown("Level Panel/Lock Dialog"));
  EXPECT_TRUE(shown("Level Loading"));
  EXPECT_EQ(sounds(), (std::vector<std::string>{"click", "click"}));
  EXPECT_TRUE(has(calls(), "secondary: show interstitial at Default"));
  run_until_scene("Level3");
}

// The stored 7 must give way: selectlevel works from levelNum, which is 1 after a showing, and not
// from an earlier choice.
TEST_F(LevelSelectionTest, SelectLevelRightAfterShowingActsOnLevelOne) {
  prefs->set_int("Level", 7);
  open_levels(3);
  curb::invoke(levels(), "selectlevel");
  EXPECT_EQ(prefs->get_int("Level"), 1);
  EXPECT_TRUE(shown("Level Loading"));
  run_until_scene("Level1");
}

TEST_F(LevelSelectionTest, ATextThatIsNotALevelNumberStopsAtTheParse) {
  // "3a" begins with the number of an open level, so a parse that stopped at the first odd
  // character would load Level3. The last text is too large for a 32-bit int.
  for (const char* text : {"", "x", "3a", "99999999999"}) {
    open_levels(3);
    prefs->set_int("Level", 2);
    errors();
    sounds();
    // As a button would call it: the fault is one error line and the game goes on.
    curb::run_binding(rt, {curb::Ref<curb::Component>(levels()), "LoadLevel", std::string(text)},
                      "button");
    EXPECT_TRUE(has(errors(), "is not a level number")) << text;
    EXPECT_EQ(prefs->get_int("Level"), 2) << text;
    EXPECT_FALSE(shown("Level Loading")) << text;
    // A number that parses gives two clicks, so the second one belongs after the parse.
    EXPECT_EQ(sounds(), std::vector<std::string>{"click"}) << text;
    EXPECT_EQ(levels().levelNum, 1) << text;
  }
}

// Level 5 is unlocked but has no scene, so the lock check passes and the load fails. The loading
// panel and its bar must then be cleared, or they would stay up over the grid.
TEST_F(LevelSelectionTest, ALevelWithoutAScenePutsThePlayerBackOnTheGrid) {
  open_levels(5);
  curb::invoke(levels(), "LoadLevel", std::string("5"));
  rt.run_frames(2);
  EXPECT_FALSE(shown("Level Loading"));
  EXPECT_FLOAT_EQ(object("Level Bar").require<curb::Slider>().value(), 0.0f);
  EXPECT_TRUE(has(errors(), "\"Level5\""));
  EXPECT_EQ(rt.scene_name(), "Main Menu");
}

// The count goes from 2 to 3 to 4, while unlockleveladd is 1 after both calls, so it is not a
// tally. The locks follow without a new showing.
TEST_F(LevelSelectionTest, TwoUnlocksFromTwoOpenLevelsThreeAndFour) {
  open_levels(2);
  curb::invoke(levels(), "unlocklevelbutton");
  curb::invoke(levels(), "unlocklevelbutton");
  EXPECT_EQ(prefs->get_int("UnlockedLevel"), 4);
  EXPECT_EQ(prefs->get_int("unlockleveladd"), 1);
  EXPECT_EQ(levels().unlockLevelNum, 4);
  EXPECT_EQ(locked_levels(), (std::vector<int>{5, 6, 7, 8, 9, 10}));
}

TEST_F(LevelSelectionTest, BackAsksForAnInterstitialAtOnceAndSwitchesAHundredFramesLater) {
  open_levels(1);
  calls();
  curb::invoke(levels(), "BackButton");
  EXPECT_TRUE(shows_interstitial(calls()));
  EXPECT_TRUE(shown("Level Loading"));
  rt.run_frames(99);
  EXPECT_TRUE(shown("Level Panel"));
  rt.run_frames(1);
  EXPECT_FALSE(shown("Level Panel"));
  EXPECT_TRUE(shown("Shop Panel"));
  EXPECT_TRUE(shown("VehicleSelectionScript"));
  EXPECT_FALSE(shown("Level Loading"));
  EXPECT_FALSE(shown("LevelSelectionScript"));
  EXPECT_FLOAT_EQ(object("Level Bar").require<curb::Slider>().value(), 0.0f);
  EXPECT_FALSE(levels().check);
}

}  // namespace
}  // namespace game::testing
