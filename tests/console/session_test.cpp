/*
 * Tests the console inside the test process, one command line at a time, on the fixture's runtime
 * `rt`. Accepted commands go through ok, whose result is compared without the "ok" member, and
 * refused ones through fail, which gives the error text. Many tests act on one side and look at
 * the other: a command is sent and the runtime or store inspected, or the runtime is changed and a
 * command reads it back. Tests that need preferences use PrefsConsoleTest, which adds a store.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "engine/audio/audio_schemas.h"
#include "engine/prefs/prefs_store.h"
#include "tests/console/console_fixture.h"

namespace curb::console::testing {
namespace {

using nlohmann::ordered_json;

TEST_F(ConsoleTest, EveryLineGetsOneAnswer) {
  // A blank line is answered as well, so a caller can pair answers with lines by counting.
  EXPECT_EQ(console.handle(""), "{\"ok\":true}");
  EXPECT_EQ(console.handle("   "), "{\"ok\":true}");
  EXPECT_EQ(fail("fly away"), "unknown command \"fly\"");
  EXPECT_EQ(fail("load \"Main"), "unterminated quote in: Main (usage: load \"<scene>\")");
  // Bytes that are no UTF-8 come back replaced, the line still valid JSON.
  const std::string error = fail("\xff\xfe");
  // Each bad byte becomes its own replacement character, U+FFFD, which is EF BF BD in UTF-8: two
  // bytes in, two characters out.
  EXPECT_EQ(error, "unknown command \"\xEF\xBF\xBD\xEF\xBF\xBD\"");
  EXPECT_FALSE(console.finished());
}

TEST_F(ConsoleTest, QuitEndsTheSessionAndSoDoesTheGame) {
  EXPECT_EQ(fail("quit now"), "too many arguments (usage: quit)");
  EXPECT_FALSE(console.finished());
  ok("quit");
  EXPECT_TRUE(console.finished());

  // This console is never given a line, so finished() can only have learned of the end from its
  // runtime.
  Runtime other;
  Console second(other);
  other.quit();
  EXPECT_TRUE(second.finished());
}

// Log lines and errors are read separately: the fault reported before the first "log" is still
// there for "errors" after two reads of the log.
TEST_F(ConsoleTest, LogAndErrorsAnswerTheLinesSinceTheLastRead) {
  rt.log("first");
  rt.log("second");
  rt.report_fault(nullptr, "test", "broken");
  EXPECT_EQ(ok("log"), (ordered_json{{"lines", {"first", "second"}}}));
  rt.log("third");
  EXPECT_EQ(ok("log"), (ordered_json{{"lines", {"third"}}}));
  EXPECT_EQ(ok("errors"), (ordered_json{{"lines", {"[engine] test: broken"}}}));
  // The empty array is spelled out because empty braces would not make one.
  EXPECT_EQ(ok("log"), (ordered_json{{"lines", ordered_json::array()}}));
  EXPECT_EQ(fail("log all"), "too many arguments (usage: log)");
}

TEST_F(ConsoleTest, SoundsAnswerWhatPlayedSinceTheLastCall) {
  register_audio_schemas(schemas(rt));
  ok("new Radio");
  ok("add /Radio AudioSource {\"clip\": \"click\", \"volume\": 0.5}");
  ok("call /Radio:AudioSource Play");
  ok("call /Radio:AudioSource PlayOneShot coin");
  EXPECT_EQ(ok("sounds"), ordered_json::parse(R"({"sounds": [
    {"clip": "click", "path": "/Radio", "volume": 0.5, "one_shot": false},
    {"clip": "coin", "path": "/Radio", "volume": 0.5, "one_shot": true}],
    "loops": [], "volumes": {"music": 0.6, "effects": 1.0, "muted": false}})"));
  // Asking again finds the list of played sounds emptied by the call before.
  EXPECT_EQ(ok("sounds")["sounds"], ordered_json::array());
}

TEST_F(ConsoleTest, AxisAndBackKeySetTheInputState) {
  ok("axis Vertical 0.75");
  ok("axis \"Mouse X\" -1");
  EXPECT_FLOAT_EQ(rt.input().axis("Vertical"), 0.75f);
  EXPECT_FLOAT_EQ(rt.input().axis("Mouse X"), -1.0f);
  ok("key back down");
  EXPECT_TRUE(rt.input().back_held);
  ok("key back up");
  EXPECT_FALSE(rt.input().back_held);

  // The refusals are matched by a part of their text, so the wording around it may change.
  EXPECT_NE(fail("axis Vertical up").find("value must be a number"), std::string::npos);
  EXPECT_NE(fail("key enter down").find("unknown key \"enter\""), std::string::npos);
  EXPECT_NE(fail("key back pressed").find("the key is down or up"), std::string::npos);
  EXPECT_NE(fail("key back").find("missing down|up"), std::string::npos);
}

class PrefsConsoleTest : public ConsoleTest {
 protected:
  // Replaces the inherited SetUp without calling it, so anything these tests need from there has
  // to be repeated here.
  void SetUp() override { rt.provide(std::make_unique<PrefsStore>(temp.file("prefs.db"))); }
};

TEST_F(PrefsConsoleTest, SetGetAndDumpByType) {
  ok("prefs set int TotalEarning 150");
  ok("prefs set float RemaningTime 12.5");
  ok("prefs set string GameOver LevelComplete");
  ok("prefs set string Greeting \"hello there\"");
  EXPECT_EQ(rt.service<PrefsStore>().get_int("TotalEarning"), 150);  // in the store itself

  // The JSON library compares numbers by value, so 150 would equal 150.0 here. It is the "type" in
  // the dump below that tells an int from a float.
  struct Row {
    const char* line;
    ordered_json value;
  };
  const Row rows[] = {
      {"prefs get TotalEarning", 150},
      {"prefs get RemaningTime", 12.5},
      {"prefs get Greeting", "hello there"},
      {"prefs get Missing", nullptr},  // absent, as stored
      {"prefs get TotalEarning int", 150},
      {"prefs get TotalEarning string", ""},  // another type reads the default, as in the game
      {"prefs get Missing float", 0.0},
      {"prefs get GameOver string", "LevelComplete"},
  };
  for (const Row& row : rows) EXPECT_EQ(ok(row.line)["value"], row.value) << row.line;

  // Entries come out sorted by key, not in the order they were set: TotalEarning went in first and
  // is listed last.
  EXPECT_EQ(ok("prefs dump"), ordered_json::parse(R"({"entries": [
    {"key": "GameOver", "type": "string", "value": "LevelComplete"},
    {"key": "Greeting", "type": "string", "value": "hello there"},
    {"key": "RemaningTime", "type": "float", "value": 12.5},
    {"key": "TotalEarning", "type": "int", "value": 150}]})"));
}

TEST_F(PrefsConsoleTest, RefusesBadTypesAndValues) {
  struct Row {
    const char* line;
    const char* error;
  };
  const Row rows[] = {
      {"prefs", "missing get, set or dump"},
      {"prefs list", "unknown prefs command \"list\""},
      {"prefs set bool Sound 1", "the type is int, float or string, not \"bool\""},
      {"prefs set int Level two", "value must be a whole number, not \"two\""},
      {"prefs set int Level 3000000000", "the value does not fit an integer"},
      {"prefs set float Speed fast", "value must be a number"},
      {"prefs set int Level", "missing value (usage: prefs set int|float|string <key> <value>)"},
      {"prefs get", "missing key (usage: prefs get <key> [int|float|string])"},
      {"prefs get Level double", "the type is int, float or string"},
      {"prefs dump all", "too many arguments (usage: prefs dump)"},
  };
  for (const Row& row : rows) {
    const std::string error = fail(row.line);
    EXPECT_NE(error.find(row.error), std::string::npos) << row.line << " -> " << error;
  }
  // None of the refused commands may leave an entry behind, not even those with a good key and a
  // bad value, such as 3000000000, which is past the 32-bit limit of 2147483647.
  EXPECT_EQ(ok("prefs dump")["entries"], ordered_json::array());
}

// A write the disk refuses leaves the game playing on with the value in memory; a script that
// asked for it hears that it is not on disk, and the next write that goes through saves both.
TEST_F(PrefsConsoleTest, AWriteTheDiskRefusesAnswersAnErrorNamingTheFileAndTheKey) {
  const std::string path = temp.file("prefs.db");
  // Writing past the file size limit raises SIGXFSZ, which ends the process by default. With the
  // signal ignored the write fails with an error instead, the "File too large" expected below.
  std::signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit drops to 0. The hard limit stays unlimited, so the process may raise the
  // soft one again without privileges.
  rlimit limit{0, RLIM_INFINITY};
  setrlimit(RLIMIT_FSIZE, &limit);
  const std::string refused = fail("prefs set int Level 4");
  limit.rlim_cur = RLIM_INFINITY;
  // The limit holds for the whole process, so it is lifted before anything is checked or reported;
  // otherwise test output sent to a file would fail too.
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, SIG_DFL);
  EXPECT_EQ(refused, "prefs set: 'Level' is kept in memory only; preferences store '" + path +
                         "': writing key 'Level': disk I/O error (File too large)");
  ok("prefs set int Earning 600");
  // A second store opened on the same path has to get both values from disk.
  const PrefsStore reopened(path);
  EXPECT_EQ(reopened.get_int("Level"), 4);
  EXPECT_EQ(reopened.get_int("Earning"), 600);
}

// Uses the plain fixture, where no store is provided.
TEST_F(ConsoleTest, PrefsWithoutAStoreIsAnError) {
  EXPECT_EQ(fail("prefs dump"), "prefs: no preferences store is open");
}

}  // namespace
}  // namespace curb::console::testing
