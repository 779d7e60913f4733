/*
 * Checks how completing a mission level updates the stored earnings and unlocked level when the
 * numbers reach the ends of the int range or the database refuses writes. Progress is stored
 * first, play() then enters the level, and LevelCompleteFunction is invoked by name on the running
 * manager.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <limits>

#include "tests/game/mission/mission_rig.h"

namespace game {
namespace {

using testing::MissionRig;

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// Another program makes the store refuse every write from now on.
void refuse_writes(const std::string& path) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // Triggers are part of the database file, so they stay in force after this connection closes and
  // also stop the game's own connection. The message 'held' is what the test later looks for in
  // the error log.
  const char* guard =
      "CREATE TRIGGER no_update BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'held'); END;"
      "CREATE TRIGGER no_insert BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'held'); END;";
  EXPECT_EQ(sqlite3_exec(db, guard, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

TEST_F(MissionRig, LevelCompleteStopsAtTheLimitsOfStoredProgress) {
  struct Row {
    const char* what;
    int level, total, unlocked;
    int earning, total_after, unlocked_after;
  };
  // Level n earns 150 * n. Level 14316558 would earn 2147483700, which is 53 above the largest
  // int, so the pay stops at kMax. Level 4 earns 600 onto a balance with room for 100, so the sum
  // stops there too. The last row does the same at the lower end.
  const Row rows[] = {
      {"a level number whose pay passes 32 bits", 14316558, 0, 1, kMax, kMax, 1},
      {"a balance at the top", 4, kMax - 100, 1, 600, kMax, 1},
      {"the highest level unlocked at the top", kMax, 0, kMax, kMax, kMax, kMax},
      {"a debt at the bottom", kMin, kMin, 1, kMin, kMin, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    prefs->set_int("TotalEarning", r.total);
    prefs->set_int("UnlockedLevel", r.unlocked);
    play(r.level);
    curb::invoke(gm(), "LevelCompleteFunction");
    EXPECT_EQ(prefs->get_int("Earning"), r.earning);
    EXPECT_EQ(prefs->get_int("TotalEarning"), r.total_after);
    EXPECT_EQ(prefs->get_int("UnlockedLevel"), r.unlocked_after);
    EXPECT_TRUE(shown(gm().LevelComplete));
  }
}

TEST_F(MissionRig, AVehicleAtTheBottomOfTheRangeFaultsInsteadOfOverflowing) {
  // Vehicle n is looked up at index n - 1, and the lowest int has no int below it.
  play(1, kMin);
  EXPECT_TRUE(error_logged_containing("past the end")) << rt.error_log().lines().front();
}

TEST_F(MissionRig, LevelCompleteShowsItsPanelWhenTheStoreRefusesTheWrites) {
  prefs->set_int("TotalEarning", 100);
  play(4);
  // Comes after play(), which needs to store the vehicle and level itself.
  refuse_writes(prefs->path());
  // Sets aside what was logged so far, so the next take_new() returns just the lines from
  // completing the level.
  rt.error_log().take_new();
  curb::invoke(gm(), "LevelCompleteFunction");
  EXPECT_TRUE(shown(gm().LevelComplete));
  EXPECT_FALSE(shown(gm().AllControls));
  // The game goes on with what it wrote, and says once per write what the disk refused.
  EXPECT_EQ(gm().EarningText->text, " $ 600");
  // 100 from before plus 600 for level 4, read back although the disk took neither.
  EXPECT_EQ(prefs->get_int("TotalEarning"), 700);
  const auto lines = rt.error_log().take_new();
  ASSERT_FALSE(lines.empty());
  for (const auto& line : lines) {
    EXPECT_NE(line.find(prefs->path()), std::string::npos) << line;
    EXPECT_NE(line.find("held"), std::string::npos) << line;
  }
  EXPECT_TRUE(error_logged_containing("key 'Earning'"));
  EXPECT_TRUE(error_logged_containing("key 'TotalEarning'"));
}

}  // namespace
}  // namespace game
