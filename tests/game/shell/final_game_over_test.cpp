/*
 * Builds the result screen in code and checks what it does with a stored result. arrive() writes
 * the reason, earning and time, wires up the screen and runs a frame, in which the screen pays the
 * earning into the total, shows the matching panel, plays its sound and, on a completion, may
 * unlock a level and ask for a rating. The button tests then press its methods and follow the
 * two-second wait to the next scene. Tests that loop over rows clear the old screen away before
 * arriving again.
 */
#include "game/shell/FinalGameOver.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/label.h"
#include "game/shell/store_links.h"
#include "tests/support/temp_prefs.h"

namespace game {
namespace {

// The result screen made in code over the route fixtures' stand-in scenes.
struct GameOverScreen : ::testing::Test {
  // Must come before prefs, which is constructed from it.
  curb::Runtime rt;
  curb::testing::TempPrefs prefs{rt};
  // Set by arrive() and owned by its scene object, so it is not valid before the first arrival or
  // after the objects are destroyed.
  FinalGameOver* screen = nullptr;

  void SetUp() override {
    rt.provide(std::make_unique<curb::SceneLoader>(rt, std::string(CURB_FIXTURES) + "/route"));
  }
  curb::SceneObject& hidden(const char* name) {
    curb::SceneObject& o = rt.create_object(name);
    o.set_active(false);
    return o;
  }
  curb::SceneObject& label(const char* name) {
    curb::SceneObject& o = rt.create_object(name);
    o.add<curb::Label>();
    return o;
  }
  // Arrives at the screen with the stored result.
  void arrive(const std::string& reason, int earning = 0, int time = 0) {
    // The result is stored before the screen exists, because the screen reads it in its first
    // frame.
    prefs->set_string("GameOver", reason);
    prefs->set_int("Earning", earning);
    prefs->set_int("Time", time);
    curb::SceneObject& o = rt.create_object("Game Over");
    o.add<curb::AudioSource>();
    screen = &o.add<FinalGameOver>();
    // The references are filled in after the component is added but before run_frame(), when the
    // screen first uses them.
    screen->crash = &hidden("crash");
    screen->timeUp = &hidden("time up");
    screen->levelComplete = &hidden("complete");
    screen->loading = &hidden("loading");
    screen->dialog = &hidden("rate dialog");
    screen->earningTxt = &label("earning");
    screen->timeTxt = &label("time");
    screen->levelCompleteClip = {"complete"};
    screen->CrashClip = {"crash"};
    rt.run_frame();
  }
  std::string text(const curb::Ref<curb::SceneObject>& o) { return o->require<curb::Label>().text; }
  std::vector<std::string> clips() {
    std::vector<std::string> names;
    // Taking the sounds also empties the list, so a call returns just those played since the last
    // one.
    for (const auto& s : curb::audio(rt).take_played()) names.push_back(s.clip);
    return names;
  }
  void run_seconds(double s) { rt.run_frames(static_cast<int>(std::lround(s * 60))); }
};

TEST_F(GameOverScreen, EveryReasonPaysFirstAndShowsItsPanelAndSound) {
  struct Row {
    const char* reason;
    const char* panel;  // nullptr: none
    const char* clip;
  };
  const Row rows[] = {
      {"TimeUp", "time up", "crash"},
      {"Crash", "crash", "crash"},
      {"LevelComplete", "complete", "complete"},
      {"LevelSkipped", nullptr, nullptr},
      {"", nullptr, nullptr},
      {"crash", nullptr, nullptr},  // compared case-sensitively
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.reason);
    // Removes the last row's screen and panels; the frame after it lets the removal finish before
    // the new screen is built.
    rt.for_each_object([&](curb::SceneObject& o) { rt.destroy(o); });
    rt.run_frame();
    // Throws away leftover sounds so that clips() below sees this row's alone.
    curb::audio(rt).take_played();
    prefs->set_int("TotalEarning", 100);
    prefs->set_int("Level", 1);
    // Level 1 is well below the highest unlocked level, so even the completed row must leave this
    // at 5.
    prefs->set_int("UnlockedLevel", 5);
    arrive(row.reason, 150, 59);
    // 100 + 150, whatever the reason: paying does not depend on a panel being found for it.
    EXPECT_EQ(prefs->get_int("TotalEarning"), 250);
    EXPECT_EQ(text(screen->timeTxt), " 59 Sec");
    EXPECT_EQ(text(screen->earningTxt), " $ 150");
    for (const auto* panel : {&screen->crash, &screen->timeUp, &screen->levelComplete}) {
      // Without a panel in the row this is false for all three, so they must all stay hidden.
      const bool wanted = row.panel && (*panel)->name() == row.panel;
      EXPECT_EQ((*panel)->active_self(), wanted) << (*panel)->name();
    }
    EXPECT_EQ(clips(), row.clip ? std::vector<std::string>{row.clip} : std::vector<std::string>{});
    EXPECT_EQ(prefs->get_int("UnlockedLevel"), 5);
  }
}

TEST_F(GameOverScreen, ACompletionUnlocksOnceOnTheHighestLevelAndAsksForARatingEveryThird) {
  struct Row {
    int level;
    int unlocked;
    int rated;
    int unlocked_after;
    bool prompt;
  };
  // An unlock needs the level to equal the highest unlocked one: 3 of 3 gives 4, while 2 of 5
  // leaves 5. The prompt needs a level divisible by 3 and no rating yet, so 9 asks, 10 does not,
  // and 6 stays quiet because it was rated.
  const Row rows[] = {
      {3, 3, 0, 4, true},     {2, 5, 0, 5, false},  // an older level unlocks nothing
      {6, 6, 1, 7, false},                          // rated already
      {9, 4, 0, 4, true},                           // the prompt does not need an unlock
      {10, 10, 0, 11, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.level);
    rt.for_each_object([&](curb::SceneObject& o) { rt.destroy(o); });
    rt.run_frame();
    prefs->set_int("Level", row.level);
    prefs->set_int("UnlockedLevel", row.unlocked);
    prefs->set_int("RateUs", row.rated);
    // Not the same key as "RateUs", which differs in one capital. This one becomes 1 when the
    // prompt is shown, the other when the player agrees to rate.
    prefs->set_int("Rateus", 0);
    arrive("LevelComplete", 150, 12);
    EXPECT_EQ(prefs->get_int("UnlockedLevel"), row.unlocked_after);
    EXPECT_EQ(screen->dialog->active_self(), row.prompt);
    EXPECT_EQ(prefs->get_int("Rateus"), row.prompt ? 1 : 0);
    EXPECT_EQ(prefs->get_int("RateUs"), row.rated);
    EXPECT_TRUE(screen->levelComplete->active_self());
  }
}

TEST_F(GameOverScreen, RestartAndMainMenuLoadTwoSecondsOfGameTimeLater) {
  struct Row {
    // A plain function pointer is enough because the lambdas in the rows capture nothing.
    void (*press)(FinalGameOver&);
    const char* scene;
  };
  const Row rows[] = {
      {[](FinalGameOver& s) { s.Restart(); }, "Game Play"},
      {[](FinalGameOver& s) { s.mainMenu(); }, "Main Menu"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.scene);
    // Brings the scene name back to "Game Over" for the second row, which would otherwise start in
    // the scene the first one loaded.
    ASSERT_TRUE(rt.service<curb::SceneLoader>().load("Game Over"));
    rt.run_frame();
    prefs->set_int("Level", 4);
    arrive("Crash");
    row.press(*screen);
    EXPECT_TRUE(screen->loading->active_self());
    run_seconds(1.9);
    EXPECT_EQ(rt.scene_name(), "Game Over");
    run_seconds(0.2);
    EXPECT_EQ(rt.scene_name(), row.scene);
    // Neither button moves on to another level; that is left to Next().
    EXPECT_EQ(prefs->get_int("Level"), 4);
  }
}

TEST_F(GameOverScreen, NextRaisesTheLevelAndAPressDuringTheWaitRaisesItAgain) {
  prefs->set_int("Level", 3);
  arrive("LevelComplete");
  screen->Next();
  EXPECT_TRUE(screen->loading->active_self());
  EXPECT_EQ(prefs->get_int("Level"), 4);
  // Half of the first press's wait has passed, so the second press falls inside it.
  run_seconds(1);
  screen->Next();
  EXPECT_EQ(prefs->get_int("Level"), 5);
  // 2.1 seconds after the first press but 1.1 after the second: the scene is already there, so the
  // second press raised the level without putting the load off.
  run_seconds(1.1);
  EXPECT_EQ(rt.scene_name(), "Game Play");
}

TEST_F(GameOverScreen, NextFromLevelNineGoesToTenAndFromTenDoesNothing) {
  prefs->set_int("Level", 9);
  arrive("LevelComplete");
  screen->Next();
  EXPECT_EQ(prefs->get_int("Level"), 10);
  // Hidden by hand so that a second press that showed it again would be noticed.
  screen->loading->set_active(false);
  screen->Next();
  EXPECT_EQ(prefs->get_int("Level"), 10);
  EXPECT_FALSE(screen->loading->active_self());
}

TEST_F(GameOverScreen, TheWaitsStandStillWhileTheGameIsPaused) {
  prefs->set_int("Level", 10);
  arrive("TimeUp");
  screen->Next();  // level 10: nothing at all
  rt.time().set_time_scale(0);
  screen->Restart();
  // Ten seconds' worth of frames, during which game time does not move. The scene name stays empty
  // because this test has loaded no scene.
  rt.run_frames(600);
  EXPECT_EQ(rt.scene_name(), "");
  rt.time().set_time_scale(1);
  run_seconds(2.1);
  EXPECT_EQ(rt.scene_name(), "Game Play");
  EXPECT_EQ(prefs->get_int("Level"), 10);
}

TEST_F(GameOverScreen, RateLaterWritesNothingAndRateNowOpensTheLinkOnce) {
  rt.provide(std::make_unique<StoreLinks>(
      StoreLinks{"https://store.example/menu-rating", "", "", "https://store.example/curbstone"}));
  // Level 3 is a multiple of 3 with no rating stored, so the dialog is up on arrival.
  prefs->set_int("Level", 3);
  prefs->set_int("UnlockedLevel", 3);
  arrive("LevelComplete");
  screen->rateuslater();
  EXPECT_FALSE(screen->dialog->active_self());
  EXPECT_FALSE(prefs->has("RateUs"));
  // Opened again by hand, so both answers can be tried on the same screen.
  screen->dialog->set_active(true);
  screen->rateusnow();
  EXPECT_FALSE(screen->dialog->active_self());
  EXPECT_EQ(prefs->get_int("RateUs"), 1);
  // The list must hold exactly one link, the last of the four configured: putting the rating off
  // opened nothing.
  EXPECT_EQ(curb::device(rt).take_opened_links(),
            std::vector<std::string>{"https://store.example/curbstone"});
}

}  // namespace
}  // namespace game
