/*
 * Checks the rules that move a player's progress through the prefs store: unlocking, advancing and
 * paying, together with the names built from level and vehicle numbers.
 */
#include "game/shell/progression.h"

#include <gtest/gtest.h>

#include "engine/prefs/prefs_store.h"
#include "game/shell/progress_keys.h"
#include "tests/support/temp_prefs.h"

namespace game {
namespace {

// The runtime is declared before the prefs because they are built on it and must be destroyed
// first.
class ProgressionTest : public ::testing::Test {
 protected:
  curb::PrefsStore& store() { return *prefs_; }

 private:
  curb::Runtime rt_;
  curb::testing::TempPrefs prefs_{rt_};
};

// Completing level 3 with 3 unlocked gives 4, and replaying 2 with 5 unlocked changes nothing.
// Level 10 still raises the count to 11, and an unlock count of 0 is not lifted by level 1.
TEST_F(ProgressionTest, UnlockOnlyWhenTheHighestUnlockedLevelIsCompleted) {
  struct Row {
    int level, unlocked, after;
  };
  for (const Row r : {Row{3, 3, 4}, Row{2, 5, 5}, Row{10, 10, 11}, Row{1, 0, 0}}) {
    store().set_int(keys::kLevel, r.level);
    store().set_int(keys::kUnlockedLevel, r.unlocked);
    progression::unlock_on_completion(store());
    EXPECT_EQ(store().get_int(keys::kUnlockedLevel), r.after) << r.level << "/" << r.unlocked;
  }
}

// A level already past ten is left alone, not pulled back to 10.
TEST_F(ProgressionTest, AdvanceStopsAfterLevelTen) {
  struct Row {
    int level;
    bool advanced;
    int after;
  };
  for (const Row r : {Row{1, true, 2}, Row{9, true, 10}, Row{10, false, 10}, Row{14, false, 14}}) {
    store().set_int(keys::kLevel, r.level);
    EXPECT_EQ(progression::advance_level(store()), r.advanced) << r.level;
    EXPECT_EQ(store().get_int(keys::kLevel), r.after) << r.level;
  }
}

// The earning is not cleared by paying, so a second call adds the same 600 again: callers must pay
// once per result.
TEST_F(ProgressionTest, PayAddsTheLastEarningEachTime) {
  store().set_int(keys::kTotalEarning, 100);
  store().set_int(keys::kEarning, 600);
  EXPECT_EQ(progression::pay(store()), 700);
  EXPECT_EQ(progression::pay(store()), 1300);
  EXPECT_EQ(store().get_int(keys::kTotalEarning), 1300);
}

TEST(SceneNames, LevelNumbersBecomeSceneNamesWithoutPadding) {
  EXPECT_EQ(scenes::level(1), "Level1");
  EXPECT_EQ(scenes::level(12), "Level12");
  EXPECT_EQ(keys::owned_vehicle(6), "Vehicle6");
}

}  // namespace
}  // namespace game
