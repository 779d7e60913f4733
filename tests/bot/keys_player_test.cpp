#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/bot/bot_run.h"

namespace curb::testing {
namespace {

using nlohmann::json;

// The timed route levels of the shipped manifest: the level numbers whose
// scene is the route scene.
std::vector<int> route_levels() {
  std::ifstream in(std::string(CURB_SOURCE_DIR) + "/content/scenes.json");
  const json manifest = json::parse(in, nullptr, true, true);
  std::vector<int> levels;
  for (const json& scene : manifest["scenes"]) {
    const std::string name = scene["name"];
    if (name.rfind("Level", 0) == 0 && scene["file"] == "scenes/game_play.json") {
      levels.push_back(std::stoi(name.substr(5)));
    }
  }
  return levels;
}

using KeysPlayer = BotRun;

// A person at the keyboard, five times over: with W, S, A and D alone, at a
// person's reaction times, every route level is won (a level may take a
// second try, as a person's may), with a good share of the clock to spare.
TEST_F(KeysPlayer, WinsEveryRouteLevelWithTheDriveKeysAloneInEachOfFiveSeeds) {
  const std::vector<int> routes = route_levels();
  ASSERT_FALSE(routes.empty());
  std::string list;
  for (int level : routes) list += (list.empty() ? "" : ",") + std::to_string(level);
  for (int seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const ProgramRun run =
        curbstone("--autoplay --keys --seed " + std::to_string(seed) + " --levels " + list +
                  " --prefs " + file("prefs" + std::to_string(seed) + ".db"));
    EXPECT_EQ(run.code, 0) << run.out << last_errors;
    std::map<int, int> tries;
    double left = 0;
    double given = 0;
    int won = 0;
    for (const json& line : run.json_lines()) {
      if (line.value("kind", "") != "route") continue;
      const int level = line["level"];
      ++tries[level];
      if (line["outcome"] != "completed") continue;
      ++won;
      EXPECT_LE(tries[level], 2) << "won by the second try: " << line.dump();
      EXPECT_GT(line.value("time_left", 0), 0) << line.dump();
      EXPECT_GE(line.value("score", 0), line.value("target", 1)) << line.dump();
      left += line.value("time_left", 0);
      given += line.value("level_time", 0.0);
    }
    EXPECT_EQ(won, static_cast<int>(routes.size())) << run.out;
    ASSERT_GT(given, 0);
    EXPECT_GE(left / given, 0.15) << "time left on average";
  }
}

}  // namespace
}  // namespace curb::testing
