/*
 * Records a bot run of the program and plays the recording back, checking that the replay ends
 * with the same prefs store, log, scene and frame number. Each test calls record() first, which
 * leaves run.jsonl, played.db and played.log in the fixture's folder and the run's output in bot.
 * The recording is then replayed as it is, or altered and saved under another name to see where
 * the replay stops and what it reports.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/prefs/prefs_store.h"
#include "tests/bot/bot_run.h"

namespace curb::testing {
namespace {

using nlohmann::json;

// Lists a store in the shape of the replay's "prefs" output so the two can be compared directly.
// The type is included, so an equal-looking value of another type counts as a difference.
json entries(const std::string& store) {
  json list = json::array();
  for (const auto& e : PrefsStore(store).dump())
    list.push_back({{"key", e.key}, {"type", e.type}, {"value", e.value}});
  return list;
}

class Replay : public BotRun {
 protected:
  // A bot run of the first two levels, recorded.
  void record() {
    bot = curbstone("--autoplay --levels 1,2 --record " + file("run.jsonl") + " --prefs " +
                    file("played.db") + " --log " + file("played.log"));
    // A failed bot run is reported here with its output, since the replays depend on its
    // recording.
    ASSERT_EQ(bot.code, 0) << bot.out << last_errors;
  }
  std::vector<std::string> recording_lines() const {
    std::ifstream in(dir.file("run.jsonl"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  void write_recording(const std::vector<std::string>& lines, const std::string& name) const {
    std::ofstream out(dir.file(name));
    for (const auto& line : lines) out << line << '\n';
  }

  ProgramRun bot;
};

TEST_F(Replay, ARecordedBotRunPlaysBackToTheSameStoreLogAndScene) {
  record();
  // The replay gets a store and a log of its own, so matching contents can only come from
  // replaying.
  const ProgramRun replay = curbstone("--replay " + file("run.jsonl") + " --prefs " +
                                      file("replayed.db") + " --log " + file("replayed.log"));
  ASSERT_EQ(replay.code, 0) << replay.out << last_errors;
  const json end = replay.json_lines().back();
  const json totals = bot.json_lines().back();
  EXPECT_EQ(end["replayed"], end["of"]);
  EXPECT_EQ(end["frame"], totals["frames"]);
  EXPECT_EQ(end["scene"], totals["scene"]);
  EXPECT_EQ(end["prefs"], entries(dir.file("played.db")));
  EXPECT_EQ(entries(dir.file("replayed.db")), entries(dir.file("played.db")));
  EXPECT_EQ(read(dir.file("replayed.log")), read(dir.file("played.log")));
  // Two empty logs would also be equal, so this makes sure that the run logged something of the
  // game.
  EXPECT_NE(read(dir.file("played.log")).find("EnemyDied"), std::string::npos);

  // The window shows the same run and ends where it did.
  const ProgramRun shown =
      curbstone_in_window("--replay " + file("run.jsonl") + " --window 800x480 --no-cap");
  ASSERT_EQ(shown.code, 0) << shown.out << last_errors;
  // The whole closing object is compared, prefs included, not just the frame.
  EXPECT_EQ(shown.json_lines().back(), end);
}

// A recording the game no longer follows stops at the first frame where the
// game goes another way, and says which.
TEST_F(Replay, ARecordingThatNoLongerMatchesNamesTheFirstFrameThatDiffers) {
  record();
  const std::vector<std::string> lines = recording_lines();
  // Line n + 1 holds frame n.
  std::size_t first_tap = 0;
  // Index i holds frame i, because indexes count from 0 and lines from 1. The search starts at 1,
  // which leaves 0 free to mean that no tap was found.
  for (std::size_t i = 1; i < lines.size() && !first_tap; ++i) {
    if (json::parse(lines[i]).contains("t")) first_tap = i;
  }
  ASSERT_GT(first_tap, 0u);

  struct Row {
    const char* what;
    std::size_t line;
    std::function<void(json&)> change;
  };
  const Row rows[] = {
      {"a frame the game left otherwise", 500, [](json& f) { f["s"] = "0123456789abcdef"; }},
      {"the player's first tap gone", first_tap, [](json& f) { f.erase("t"); }},
  };
  for (const Row& row : rows) {
    std::vector<std::string> changed = lines;
    // One frame is altered and the rest stay as recorded. The same number serves as index here and
    // as the frame expected in the message.
    json frame = json::parse(changed[row.line]);
    row.change(frame);
    changed[row.line] = frame.dump();
    write_recording(changed, "changed.jsonl");
    const ProgramRun replay = curbstone("--replay " + file("changed.jsonl"));
    EXPECT_EQ(replay.code, 1) << row.what;
    // The space after the number keeps a longer one from matching: "frame 50" alone would also be
    // found in "frame 500".
    EXPECT_NE(last_errors.find("the recording no longer matches this game at frame " +
                               std::to_string(row.line) + " "),
              std::string::npos)
        << row.what << ": " << last_errors;
    EXPECT_EQ(replay.out, "") << row.what;
  }
}

TEST_F(Replay, ABrokenRecordingIsRefusedWithItsLine) {
  record();
  std::vector<std::string> lines = recording_lines();
  lines[3] = "{\"a\": ";
  write_recording(lines, "broken.jsonl");
  const ProgramRun replay = curbstone("--replay " + file("broken.jsonl"));
  EXPECT_EQ(replay.code, 1);
  EXPECT_NE(last_errors.find("broken.jsonl: line 4 is not a recording's"), std::string::npos)
      << last_errors;
}

}  // namespace
}  // namespace curb::testing
