#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/prefs/prefs_store.h"
#include "tests/bot/bot_run.h"

namespace curb::testing {
namespace {

using nlohmann::json;

// The level numbers of the shipped manifest from 1 on, as far as the level grid
// runs without a gap: a level opens only by completing the one before it.
std::vector<int> shipped_levels() {
  std::ifstream in(std::string(CURB_SOURCE_DIR) + "/content/scenes.json");
  const json manifest = json::parse(in, nullptr, true, true);
  std::vector<int> levels;
  for (const json& scene : manifest["scenes"]) {
    const std::string name = scene["name"];
    if (name.rfind("Level", 0) == 0) levels.push_back(std::stoi(name.substr(5)));
  }
  std::sort(levels.begin(), levels.end());
  std::vector<int> open;
  for (int level : levels) {
    if (level != static_cast<int>(open.size()) + 1) break;
    open.push_back(level);
  }
  return open;
}

std::vector<int> levels_of(const std::vector<json>& lines) {
  std::vector<int> levels;
  for (const json& line : lines) {
    if (line.contains("outcome")) levels.push_back(line["level"]);
  }
  return levels;
}

using Autoplay = BotRun;

// What CI runs: the whole game from its first screen on a fresh store, the
// levels opened one by one by playing them.
TEST_F(Autoplay, EveryLevelOfTheGameIsCompletedThroughThePlayersInput) {
  std::string list;
  for (int level : shipped_levels()) list += (list.empty() ? "" : ",") + std::to_string(level);
  const ProgramRun run = curbstone("--autoplay --levels " + list + " --prefs " + file("prefs.db") +
                                   " --log " + file("log.txt"));
  const auto lines = run.json_lines();
  ASSERT_FALSE(lines.empty()) << last_errors;
  EXPECT_EQ(levels_of(lines), shipped_levels()) << run.out;
  for (const json& line : lines) {
    if (!line.contains("outcome")) continue;
    EXPECT_EQ(line["outcome"], "completed") << line.dump();
    EXPECT_GT(line.value("game_time", 0.0), 0.0) << line.dump();
    // A route run pays 150, a mission 150 for each step of its number.
    if (line.value("kind", "") == "route") {
      EXPECT_GE(line.value("score", 0), line.value("target", 1)) << line.dump();
      EXPECT_EQ(line.value("cash_earned", -1), 150) << line.dump();
    } else {
      EXPECT_GT(line.value("kills", 0), 0) << line.dump();
      EXPECT_EQ(line.value("cash_earned", -1), 150 * line.value("level", 0)) << line.dump();
    }
  }
  const json& totals = lines.back();
  EXPECT_EQ(totals["completed"], shipped_levels().size()) << totals.dump();
  EXPECT_EQ(run.code, 0) << last_errors;
  EXPECT_EQ(PrefsStore(dir.file("prefs.db")).get_int("UnlockedLevel"), shipped_levels().back() + 1);
}

TEST_F(Autoplay, ALockedLevelIsOpenedByPlayingTheLevelsBeforeItInOrder) {
  const ProgramRun run = curbstone("--autoplay --levels 3");
  EXPECT_EQ(levels_of(run.json_lines()), (std::vector<int>{1, 2, 3})) << run.out;
  EXPECT_EQ(run.code, 0) << last_errors;
}

// The shop is looked through before every level: the next character is
// bought once the cash is more than its price, and then played.
TEST_F(Autoplay, TheShopBuysTheNextCharacterOnceTheCashAllows) {
  struct Row {
    const char* levels;
    int vehicle;
    int rosa_owned;
    int cash;
  };
  const Row rows[] = {
      {"1", 1, 0, 150},    // nothing to spend before the first level
      {"1,2", 2, 1, 200},  // 150 earned, Rosa for 100, 150 more
  };
  for (const Row& row : rows) {
    const std::string store = "prefs-" + std::string(row.levels) + ".db";
    const ProgramRun run =
        curbstone("--autoplay --levels " + std::string(row.levels) + " --prefs " + file(store));
    ASSERT_EQ(run.code, 0) << row.levels << ": " << run.out << last_errors;
    const PrefsStore prefs(dir.file(store));
    EXPECT_EQ(prefs.get_int("Vehicle"), row.vehicle) << row.levels;
    EXPECT_EQ(prefs.get_int("Vehicle2"), row.rosa_owned) << row.levels;
    EXPECT_EQ(prefs.get_int("TotalEarning"), row.cash) << row.levels;
  }
}

// In the window the bot plays the same game: the same frames, the same result.
TEST_F(Autoplay, InTheWindowTheBotPlaysTheSameRunAsHeadless) {
  const ProgramRun headless = curbstone("--autoplay --levels 1");
  const ProgramRun window = curbstone_in_window("--autoplay --levels 1 --window 800x480 --no-cap");
  EXPECT_EQ(window.code, 0) << last_errors;
  EXPECT_EQ(window.out, headless.out);
}

}  // namespace
}  // namespace curb::testing
