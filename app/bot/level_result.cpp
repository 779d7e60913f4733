/*
 * Turns a level's result into one line of JSON, with its keys in the order they are set here.
 */
#include "app/bot/level_result.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace curb::bot {

std::string json_line(const LevelResult& r) {
  nlohmann::ordered_json line;
  line["level"] = r.level;
  line["outcome"] = r.outcome;
  // A level that never started has no numbers to show, so its line ends after two fields.
  if (r.outcome == "not reached") return line.dump();
  line["kind"] = r.route ? "route" : "mission";
  // Milliseconds are as fine as a frame is worth.
  line["game_time"] = std::round(r.game_time * 1000.0) / 1000.0;
  if (r.route) {
    line["score"] = r.score;
    line["target"] = r.target;
    line["time_left"] = r.time_left;
    line["level_time"] = r.level_time;
  } else {
    line["kills"] = r.kills;
  }
  line["cash_earned"] = r.cash_earned;
  return line.dump();
}

}  // namespace curb::bot
