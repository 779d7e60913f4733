/*
 * Plays scripts into the console as a child process and checks what comes back: exit code, one
 * answer per command, and the error stream. run_console puts the fixture game's options in front
 * of a test's own and returns once the run is finished. The kSession table pairs commands with
 * expected answers, and the first test sends the whole table to one process, so a row sees the
 * state left by the rows before it. Answers there are compared through same, which forgives
 * rounding but not key order. The other two tests cover the command-line options, the store that
 * outlives a run, and a start that fails.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/console/console_process.h"
#include "tests/support/temp_dir.h"

namespace curb::console::testing {

using curb::testing::TempDir;
namespace {

using nlohmann::ordered_json;

// The console on the fixtures' little game, with a store of its own in `dir`.
ChildRun run_console(const TempDir& dir, std::vector<std::string> args, const std::string& script) {
  // Inserted at the front, so a test's own options follow these. The store's path depends only on
  // `dir`: two runs given the same directory share their preferences, and separate directories
  // keep them apart.
  args.insert(args.begin(), {"--content", std::string(CURB_FIXTURES) + "/console/app", "--prefs",
                             dir.file("prefs.db")});
  return ConsoleProcess(dir, std::move(args), script).finish();
}

// Equal as JSON, keys in the same order, numbers to within rounding.
bool same(const ordered_json& actual, const ordered_json& expected) {
  // Numbers are settled before the types are compared, because the JSON library gives integers and
  // floating-point values different types: a 2 in the table must still match an answer of 2.0.
  if (expected.is_number() && actual.is_number()) {
    const double e = expected.get<double>();
    // The tolerance is absolute up to 1 and relative above it. An expected 0.0166667 differs from
    // 1/60 by about 3.3e-8, well within 1e-6; an expected 2.0333333 allows about 2.03e-6.
    return std::fabs(actual.get<double>() - e) <= 1e-6 * std::max(1.0, std::fabs(e));
  }
  // Equal sizes are what let the loops below step through both values together without running off
  // the shorter one. An answer that did not parse is of the discarded type and ends here too.
  if (actual.type() != expected.type() || actual.size() != expected.size()) return false;
  if (expected.is_object()) {
    auto a = actual.begin();
    for (auto e = expected.begin(); e != expected.end(); ++e, ++a) {
      // ordered_json keeps keys in the order they were written, so comparing them position by
      // position also checks their order: "ok" then "value" does not match "value" then "ok".
      if (a.key() != e.key() || !same(*a, *e)) return false;
    }
    return true;
  }
  if (expected.is_array()) {
    for (std::size_t i = 0; i < expected.size(); ++i) {
      if (!same(actual[i], expected[i])) return false;
    }
    return true;
  }
  // Strings, booleans and nulls are left for here and must match exactly, error texts included.
  return actual == expected;
}

// The command goes to the console as one line, so it must hold no line break. The answer is parsed
// before it is compared, so it may be wrapped freely.
struct Step {
  const char* command;
  const char* answer;
};

// Builds a little scene in the fixtures' "Yard", runs frames and seconds on it,
// taps and clicks, and reads back objects, fields, logs, sounds and preferences.
const Step kSession[] = {
    {"scene", R"({"ok": true, "scene": "Yard"})"},
    {"time", R"({"ok": true, "frame": 1, "time": 0.0166667, "real_time": 0.0166667,
                 "time_scale": 1})"},
    {"ads", R"({"ok": true, "calls": ["secondary: starting"], "toasts": [], "state": {
        "primary": {"ads": [], "app_id": "", "pause_in_background": false, "started": false},
        "secondary": {"auto_cache": false, "consent": "none", "initialized": false,
                      "locations": {}},
        "shown": []}})"},
    {"prefs set float RemaningTime 5", R"({"ok": true})"},
    {"new Clock", R"({"ok": true, "path": "/Clock"})"},
    {"add /Clock Timer", R"({"ok": true})"},
    // Started reads the stored 5 and the first frame counts one second off.
    {"frames 1", R"({"ok": true, "frame": 2, "time": 0.0333333, "real_time": 0.0333333,
                     "time_scale": 1})"},
    {"seconds 2", R"({"ok": true, "frame": 122, "time": 2.0333333, "real_time": 2.0333333,
                      "time_scale": 1})"},
    {"prefs get RemaningTime", R"({"ok": true, "value": 2})"},
    // The fixtures' settings start the secondary network after half a second.
    {"ads", R"({"ok": true, "calls": [], "toasts": [], "state": {
        "primary": {"ads": [], "app_id": "", "pause_in_background": false, "started": false},
        "secondary": {"auto_cache": false, "consent": "none", "initialized": true,
                      "locations": {}},
        "shown": []}})"},
    {"get /Clock:Timer remaningTime", R"({"ok": true, "value": 2})"},
    {"set /Clock:Timer delay 0.5", R"({"ok": true})"},
    {"get /Clock:Timer delay", R"({"ok": true, "value": 0.5})"},
    {"call /Clock:Timer showCounter", R"({"ok": true})"},
    {"add /Canvas/Start Button {\"on_tap\": [{\"target\": \"/Clock:Timer\", \"call\": "
     "\"showCounter\"}]}",
     R"({"ok": true})"},
    {"tap /Canvas/Start", R"({"ok": true})"},
    {"click 400 240", R"({"ok": true})"},
    {"frames 1", R"({"ok": true, "frame": 123, "time": 2.05, "real_time": 2.05,
                     "time_scale": 1})"},
    {"log", R"({"ok": true, "lines": ["Current Timer = 3.0333333", "Current Timer = 3.0333333",
                                      "Current Timer = 3.0333333"]})"},
    {"log", R"({"ok": true, "lines": []})"},
    {"new Radio /Clock", R"({"ok": true, "path": "/Clock/Radio"})"},
    {"add /Clock/Radio AudioSource {\"clip\": \"click\", \"volume\": 0.5}", R"({"ok": true})"},
    {"call /Clock/Radio:AudioSource Play", R"({"ok": true})"},
    {"sounds", R"({"ok": true, "sounds": [{"clip": "click", "path": "/Clock/Radio",
                                           "volume": 0.5, "one_shot": false}],
                   "loops": [], "volumes": {"music": 0.6, "effects": 1.0, "muted": false}})"},
    {"tag /Clock Player", R"({"ok": true})"},
    {"place tag:Player 1 2 3 0 90 0", R"({"ok": true})"},
    {"get @Timer", R"({"ok": true, "name": "Clock", "path": "/Clock", "tag": "Player",
        "shown": true, "shown_in_hierarchy": true, "position": [1, 2, 3],
        "rotation": [0, 90, 0], "scale": [1, 1, 1], "children": ["Radio"],
        "components": ["Timer"]})"},
    {"get /Canvas/Title", R"({"ok": true, "name": "Title", "path": "/Canvas/Title",
        "tag": "Untagged", "shown": true, "shown_in_hierarchy": true, "position": [0, 0, 0],
        "rotation": [0, 0, 0], "scale": [1, 1, 1], "children": [], "components": ["Label"],
        "text": "Yard"})"},
    {"hide /Canvas", R"({"ok": true})"},
    {"tap /Canvas/Start", R"({"ok": false, "error": "Button on /Canvas/Start is hidden"})"},
    {"get /Nowhere", R"({"ok": false, "error": "unknown target \"/Nowhere\": no such object"})"},
    {"frobnicate", R"({"ok": false, "error": "unknown command \"frobnicate\""})"},
    {"set /Clock:Timer delay {", R"({"ok": false, "error":
        "malformed JSON for the value: parse error at line 1, column 2: syntax error while parsing object key - unexpected end of input; expected string literal"})"},
    {"destroy /Clock/Radio", R"({"ok": true})"},
    {"timescale 0", R"({"ok": true, "frame": 123, "time": 2.05, "real_time": 2.05,
                        "time_scale": 0})"},
    {"seconds 1",
     R"({"ok": false, "error": "seconds: game time stands still: the time scale is 0"})"},
    {"realtime 0.5", R"({"ok": true, "frame": 153, "time": 2.05, "real_time": 2.55,
                         "time_scale": 0})"},
    {"get /Clock", R"({"ok": true, "name": "Clock", "path": "/Clock", "tag": "Player",
        "shown": true, "shown_in_hierarchy": true, "position": [1, 2, 3],
        "rotation": [0, 90, 0], "scale": [1, 1, 1], "children": [], "components": ["Timer"]})"},
    {"errors", R"({"ok": true, "lines": []})"},
    {"prefs dump", R"({"ok": true, "entries": [
        {"key": "RemaningTime", "type": "float", "value": 2}]})"},
    {"load \"Back Alley\"", R"({"ok": true, "scene": "Back Alley"})"},
    {"get tag:Respawn", R"({"ok": true, "name": "Dumpster", "path": "/Dumpster",
        "tag": "Respawn", "shown": true, "shown_in_hierarchy": true, "position": [0, 0, 0],
        "rotation": [0, 0, 0], "scale": [1, 1, 1], "children": [], "components": []})"},
    {"quit", R"({"ok": true})"},
};

// Frame numbers and times add up over the table: "seconds 2" runs 120 frames, from 2 to 122, and
// "realtime 0.5" runs 30 more, from 123 to 153, while game time stays at 2.05. A row added or
// removed that runs frames shifts the numbers in the rows after it.
TEST(ConsoleEndToEnd, AScriptedSessionAnswersEveryLineInOrder) {
  TempDir dir;
  std::string script;
  for (const Step& step : kSession) script += std::string(step.command) + "\n";
  script += "time\n";  // after quit: never read
  const ChildRun run = run_console(dir, {}, script);

  EXPECT_EQ(run.code, 0) << run.errors;
  // This has to stop the test, since the loop uses one index for both the answers and the table.
  // It also shows that quit ended the reading: an answer to the extra "time" would make one too
  // many.
  ASSERT_EQ(run.answers.size(), std::size(kSession)) << run.errors;
  for (std::size_t i = 0; i < run.answers.size(); ++i) {
    // Parsing without exceptions turns a malformed answer into a mismatch that names its command,
    // and the remaining rows are still checked. The table's own JSON is parsed strictly, so a typo
    // there throws.
    const auto actual = ordered_json::parse(run.answers[i], nullptr, false);
    const auto expected = ordered_json::parse(kSession[i].answer);
    EXPECT_TRUE(same(actual, expected)) << kSession[i].command << "\n  got:    " << run.answers[i]
                                        << "\n  wanted: " << expected.dump();
  }
  // The game's log went to standard error, never among the answers.
  EXPECT_NE(run.errors.find("Current Timer = 3.0333333\n"), std::string::npos) << run.errors;
}

// Both runs use one `dir`, so the second opens the store the first wrote.
TEST(ConsoleEndToEnd, OptionsChooseTheSceneFrameTimeAndStore) {
  TempDir dir;
  // The end of the input ends the run like quit; the store outlives it.
  ChildRun first = run_console(dir, {"--scene", "Back Alley", "--dt", "0.05"},
                               "scene\nframes 2\nprefs set int Level 7\n");
  EXPECT_EQ(first.code, 0) << first.errors;
  ASSERT_EQ(first.answers.size(), 3u) << first.errors;
  // Compared as text, which also pins the compact form of an answer, without spaces.
  EXPECT_EQ(first.answers[0], R"({"ok":true,"scene":"Back Alley"})");
  const auto time = ordered_json::parse(first.answers[1]);
  // The console has already run one frame when it reads its first command, so two more make frame
  // 3, and 3 * 0.05 gives 0.15 seconds.
  EXPECT_EQ(time["frame"], 3);
  EXPECT_NEAR(time["time"].get<double>(), 0.15, 1e-9);

  // Neither --scene nor --dt is passed here; only the store carries over from the first run.
  ChildRun second = run_console(dir, {}, "prefs get Level int\n");
  ASSERT_EQ(second.answers.size(), 1u) << second.errors;
  EXPECT_EQ(second.answers[0], R"({"ok":true,"value":7})");
}

// The script holds a valid command, so the empty answers show that the run ended before reading
// it. The reason goes to the error stream alone.
TEST(ConsoleEndToEnd, AStartSceneThatCannotLoadFailsTheRunWithNoAnswers) {
  TempDir dir;
  const ChildRun run = run_console(dir, {"--scene", "Nowhere"}, "scene\n");
  EXPECT_EQ(run.code, 1);
  EXPECT_TRUE(run.answers.empty());
  EXPECT_NE(run.errors.find("load \"Nowhere\""), std::string::npos) << run.errors;
}

}  // namespace
}  // namespace curb::console::testing
