#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/prefs/prefs_store.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace curb::testing {
namespace {

using nlohmann::json;

std::string read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

json entries(const std::string& store) {
  json list = json::array();
  for (const auto& e : PrefsStore(store).dump())
    list.push_back({{"key", e.key}, {"type", e.type}, {"value", e.value}});
  return list;
}

// A person at the window, on a display of the test's own: the mouse on the
// menu's buttons and the shop's arrow, a key held, F9 to keep the game so
// far, Escape for the quit question, No, Escape again and Yes, at a person's
// pace. The window records it.
const char* const kSession = R"(
set -e
Xvfb -displayfd 3 -screen 0 1024x768x24 3>display 2>/dev/null &
xvfb=$!
trap 'kill $xvfb' EXIT
for i in $(seq 100); do [ -s display ] && break; sleep 0.1; done
export DISPLAY=:$(cat display)
unset SDL_VIDEODRIVER
# The display's libraries keep what they allocate: no leak check of the window.
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
  "$GAME" --scene "Main Menu" --window 800x480 --record run.jsonl --prefs played.db &
game=$!
window=$(xdotool search --sync --name Curbstone | head -1)
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
sleep 1
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep "$3"; }
click 210 180 3      # PLAY, and the bar fills
click 720 240 0.6    # the next character
xdotool keydown d; sleep 0.4; xdotool keyup d
click 90 435 3       # BACK to the menu
xdotool keydown F9; sleep 0.15; xdotool keyup F9; sleep 0.8  # keep the game so far
xdotool keydown Escape; sleep 0.15; xdotool keyup Escape; sleep 0.8
click 500 318 0.8    # NO
xdotool keydown Escape; sleep 0.15; xdotool keyup Escape; sleep 0.8
click 300 318 2      # YES: the game quits
kill $game 2>/dev/null || true  # or the window closes, if a click went astray
wait $game
)";

bool tools_missing() {
  return run_program("command -v Xvfb && command -v xdotool").code != 0;
}

// What a person played in the window, recorded, plays back headless to the
// same end: the same frames, scene, store and debug log.
TEST(WindowRecording, APersonsWindowSessionReplaysHeadlessToTheSameEnd) {
  if (tools_missing()) GTEST_SKIP() << "no Xvfb or xdotool here (scripts/setup dev installs them)";
  TempDir dir;
  const std::string in_dir = "cd '" + dir.path().string() + "' && ";
  std::ofstream(dir.file("session.sh")) << kSession;
  const ProgramRun played = run_program(in_dir + "XDG_DATA_HOME=\"$PWD/data\" GAME='" +
                                        CURBSTONE_BIN + "' sh session.sh");
  ASSERT_EQ(played.code, 0) << played.out;

  // The recording holds the person's clicks and keys as the game took them.
  const std::string recording = read(dir.file("run.jsonl"));
  EXPECT_NE(recording.find("\"t\":"), std::string::npos) << "no taps recorded";
  EXPECT_NE(recording.find("\"b\":true"), std::string::npos) << "no back key recorded";
  EXPECT_NE(recording.find("\"scene\":\"Main Menu\""), std::string::npos);

  const ProgramRun replay = run_program(
      in_dir + "'" + CURBSTONE_BIN + "' --replay run.jsonl --prefs replayed.db --log replayed.log");
  ASSERT_EQ(replay.code, 0) << replay.out;
  const json end = replay.json_lines().back();
  EXPECT_EQ(end["replayed"], end["of"]);
  EXPECT_EQ(end["scene"], "Main Menu");
  EXPECT_EQ(end["prefs"], entries(dir.file("played.db")));
  // The shop was opened and left: the menu was shown twice.
  EXPECT_NE(end["prefs"].dump().find(R"({"key":"ShowRateDialog","type":"int","value":"3"})"),
            std::string::npos)
      << end.dump();
  // The window's log holds the sound device's start-up lines first.
  const std::string replayed = read(dir.file("replayed.log"));
  const std::string shown = read(dir.file("data/curbstone/debug.log"));
  ASSERT_GE(shown.size(), replayed.size());
  EXPECT_EQ(shown.substr(shown.size() - replayed.size()), replayed);
  EXPECT_NE(replayed.find("didInitialize"), std::string::npos);

  // F9 kept the game up to then beside the store, and said where; it replays
  // to where it was kept.
  std::vector<std::filesystem::path> kept;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    if (entry.path().filename().string().rfind("recording-", 0) == 0) kept.push_back(entry.path());
  }
  ASSERT_EQ(kept.size(), 1u) << played.out;
  EXPECT_NE(played.out.find("the game so far is recorded in " + kept[0].string()),
            std::string::npos)
      << played.out;
  const ProgramRun early = run_program(in_dir + "'" + CURBSTONE_BIN + "' --replay '" +
                                       kept[0].string() + "' --log early.log");
  ASSERT_EQ(early.code, 0) << early.out;
  const json at_f9 = early.json_lines().back();
  EXPECT_EQ(at_f9["replayed"], at_f9["of"]);
  EXPECT_LT(at_f9["frame"], end["frame"]);
}

// Headless and under the console, a recorded run plays back to the same end:
// the console's taps on named buttons, its store edits and loads included.
TEST(Recording, EveryModeReplaysToTheSameStoreLogAndScene) {
  struct Case {
    const char* what;
    std::string args;
    std::string input;  // the console's lines
  };
  const Case cases[] = {
      {"headless in a level", "--headless --scene Level1 --frames 400", ""},
      {"the console through the shop into a level", "--console --scene 'Main Menu'",
       "frames 30\ntap \"/Main Menu Panel/Play Button\"\nframes 110\nclick 720 240\n"
       "axis \"Joystick Horizontal\" 0.5\nframes 5\nkey back down\nframes 2\nkey back up\n"
       "prefs set int Level 4\ntap \"/Vehicle Selection Panel/Next Button\"\nframes 120\n"
       "load \"Level4\"\nframes 200\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string in_dir = "cd '" + dir.path().string() + "' && ";
    const std::string game = std::string("'") + CURBSTONE_BIN + "'";
    const ProgramRun played =
        run_program(in_dir + "printf '" + c.input + "' | " + game + " " + c.args +
                    " --record run.jsonl --prefs played.db --log played.log");
    ASSERT_EQ(played.code, 0) << c.what << played.out;
    const ProgramRun replay =
        run_program(in_dir + game + " --replay run.jsonl --prefs replayed.db --log replayed.log");
    ASSERT_EQ(replay.code, 0) << c.what << replay.out;
    const json end = replay.json_lines().back();
    EXPECT_EQ(end["replayed"], end["of"]) << c.what;
    EXPECT_EQ(end["prefs"], entries(dir.file("played.db"))) << c.what;
    EXPECT_EQ(read(dir.file("replayed.log")), read(dir.file("played.log"))) << c.what;
    EXPECT_FALSE(read(dir.file("played.log")).empty()) << c.what;
  }
}

}  // namespace
}  // namespace curb::testing
