#pragma once

#include <string>

namespace curb::bot {

// How one level the bot played went, as it saw it on the screen and in the
// store: a route run's score against its target, a mission's kills.
struct LevelResult {
  int level = 0;
  bool route = false;
  // "completed", or how it failed: "crashed", "time up", "failed", "stuck",
  // or "not reached" when the menus led to no level.
  std::string outcome;
  double game_time = 0;
  int score = 0;
  int target = 0;
  // A route run's seconds left on the clock as the game-over screen shows
  // them, and the seconds it had in all: the level's time and what its
  // checkpoints added.
  int time_left = 0;
  double level_time = 0;
  int kills = 0;
  int cash_earned = 0;

  bool completed() const { return outcome == "completed"; }
};

// One JSON line, the same bytes for the same run.
std::string json_line(const LevelResult& result);

}  // namespace curb::bot
