/*
 * Checks recordings from the reading of the file up to the running program. Recordings are built
 * as text from a good start line and a good frame line, with one part spoiled at a time, and given
 * either to read_recording or to the game's --replay. Another test compares state digests of two
 * small runtimes whose logs differ by a few words. The last one starts the real bot as a child
 * process, signals it while its store exists, and looks at how it ended and what it left on disk.
 */
#include "app/recording.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

// POSIX leaves it to the program to declare this variable. The signal test copies the inherited
// environment from it.
extern char** environ;

namespace curb::app {
namespace {

// The smallest start line the reader accepts. The two raw literals join into one line of JSON, and
// the stored integer is held as the text "3", not as a JSON number.
const std::string kStart =
    R"({"version": "curbstone 1", "seed": 7, "frame_seconds": 0.0166, "screen": [800, 480],)"
    R"( "settings": {}, "prefs": [{"key": "Level", "type": "int", "value": "3"}]})";
// The digest alone makes a valid frame. Its leading zero is part of the 16 digits.
const std::string kFrame = R"({"s": "0123456789abcdef"})";

// A start line with one field replaced.
std::string start_with(const std::string& field, const std::string& value) {
  // The value is itself JSON text, so a string must bring its own quotes, as R"("seven")" does.
  // dump() without an indent keeps everything on one line, which a format of one record per line
  // needs.
  nlohmann::json start = nlohmann::json::parse(kStart);
  start[field] = nlohmann::json::parse(value);
  return start.dump();
}

// Type and value are pasted in without escaping, so neither may contain a quote or a backslash.
std::string stored(const std::string& type, const std::string& value) {
  return start_with(
      "prefs", R"([{"key": "Level", "type": ")" + type + R"(", "value": ")" + value + R"("}])");
}

// Every fault of a file given to --replay is named with the file, the line and the field, and
// nothing is read past what a recording can hold.
TEST(Recording, AFileThatIsNoRecordingIsRefusedWithItsLineAndField) {
  const testing::TempDir dir;
  const std::string run = dir.file("run.jsonl");
  struct Row {
    const char* what;
    std::string text;
    std::string error;  // after "--replay <file>: "
  };
  const Row rows[] = {
      {"a stored integer that is no number", stored("int", "two") + "\n" + kFrame,
       "line 1 field prefs/0/value is not a recording's: expected an integer, as a text"},
      {"a stored integer past the range", stored("int", "3000000000"),
       "line 1 field prefs/0/value is not a recording's: expected an integer, as a text"},
      {"a stored float that is not a number", stored("float", "nan"),
       "line 1 field prefs/0/value is not a recording's: expected a number, as a text"},
      {"a stored type the store has not", stored("bool", "1"),
       "line 1 field prefs/0/type is not a recording's: expected int, float or string"},
      {"an empty version", start_with("version", R"("")"),
       "line 1 field version is not a recording's: expected the version of the game that "
       "recorded"},
      {"a seed that is no number", start_with("seed", R"("seven")"),
       "line 1 field seed is not a recording's: expected a whole number"},
      {"a digest that is not hexadecimal", kStart + "\n" + kFrame + "\n" + R"({"s": "zz"})",
       "line 3 field s is not a recording's: expected the frame's digest, 16 hexadecimal digits"},
      {"a tap that is no place", kStart + "\n" + R"({"s": "0123456789abcdef", "t": [[1]]})",
       "line 2 field t is not a recording's: expected taps [x, y]"},
      {"a line cut short", kStart + "\n" + R"({"a": )", "line 2 is not a recording's: "},
      {"nothing at all", "", "empty file"},
  };
  for (const Row& row : rows) {
    // The unnamed stream closes at the end of this statement, so the text is on disk before it is
    // read. Truncating keeps the tail of a longer row out of a shorter one.
    std::ofstream(run, std::ios::binary | std::ios::trunc) << row.text;
    try {
      read_recording(run);
      ADD_FAILURE() << row.what << ": read";
    } catch (const RecordingError& e) {
      // rfind from position 0 tests for a prefix, so a row may give just the beginning of a
      // message, as the cut line does.
      EXPECT_EQ(std::string(e.what()).rfind("--replay " + run + ": " + row.error, 0), 0u)
          << row.what << ": " << e.what();
    }
  }
  // /dev/zero never ends and never gives a line break, so only a limit on the length of a line can
  // stop the reader.
  for (const auto& [path, error] : {std::pair{dir.path().string(), std::string("is a folder")},
                                    {"/dev/zero",
                                     "line 1 is not a recording's: expected a line "
                                     "shorter than 16 MiB"}}) {
    try {
      read_recording(path);
      ADD_FAILURE() << path << ": read";
    } catch (const RecordingError& e) {
      EXPECT_EQ(std::string(e.what()), "--replay " + path + ": " + error);
    }
  }
  // The unspoiled lines must be read without a fault; otherwise the refusals above could come from
  // the common parts instead of the spoiled field.
  std::ofstream(run, std::ios::binary | std::ios::trunc) << kStart << "\n" << kFrame << "\n";
  const Recording sound = read_recording(run);
  EXPECT_EQ(sound.start.prefs, (std::vector<PrefsStore::Entry>{{"Level", "int", "3"}}));
  EXPECT_EQ(sound.frames.at(0).digest, 0x0123456789abcdefull);
}

// The recorded settings are written to a scratch file for the start; a fault in them names the
// recording, not that file.
TEST(Recording, AFaultInTheRecordedSettingsNamesTheRecordingsLine) {
  const testing::TempDir dir;
  const std::string run = dir.file("run.jsonl");
  std::ofstream(run) << start_with("settings", R"({"adnet": {"primary": 5}})") << "\n"
                     << kFrame << "\n";
  // The dummy driver lets the program start on a machine without sound hardware.
  const testing::ProgramRun replay = testing::run_program(
      "SDL_AUDIODRIVER=dummy '" + std::string(CURBSTONE_BIN) + "' --replay '" + run + "'");
  // The whole output is compared, so a scratch file's path or an extra line anywhere would fail
  // this.
  EXPECT_EQ(replay.code, 1);
  EXPECT_EQ(replay.out, "curbstone: --replay " + run +
                            ": line 1 field settings: /ads/testAdDeviceId: expected a non-empty "
                            "text\n");
}

// A changed line of dialog, or an ad that failed where it loaded, is another game: the digest
// reads what the logs say, not only how much.
TEST(Recording, TheDigestReadsTheTextOfTheLogs) {
  const auto digest = [](const char* debug, const char* error) {
    Runtime rt;
    rt.log("before the run");
    // The marks are taken after one line is logged and before the two that differ, so those two
    // count as part of the run.
    const LogMarks marks = log_marks(rt);
    rt.log(debug);
    rt.error_log().write(error);
    return state_digest(rt, marks);
  };
  // Two separate runtimes with the same text must agree first, or the differences below would
  // prove nothing. "Baner Loaded" and "Baner Failed" are both 12 characters long, so a digest of
  // lengths alone would miss the change.
  EXPECT_EQ(digest("Baner Loaded", "none"), digest("Baner Loaded", "none"));
  EXPECT_NE(digest("Baner Loaded", "none"), digest("Baner Failed", "none"));
  EXPECT_NE(digest("Baner Loaded", "none"), digest("Baner Loaded", "no fill"));
}

// The folder of the bot's store, found under the run's own temporary folder once it is made.
std::filesystem::path scratch_of(const std::filesystem::path& tmp) {
  // Up to 2000 looks with 5 ms between them give the bot about ten seconds; after that the empty
  // path tells the caller that no store appeared.
  for (int look = 0; look < 2000; ++look) {
    for (const auto& entry : std::filesystem::directory_iterator(tmp)) {
      if (std::filesystem::exists(entry.path() / "prefs.db")) return entry.path();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return {};
}

// Ended from outside while it plays, the bot leaves no scratch folder behind, and ends as the
// signal says.
TEST(Recording, TheBotEndedByASignalLeavesNoScratchFolder) {
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(strsignal(signal));
    const testing::TempDir tmp;
    const std::string tmpdir = "TMPDIR=" + tmp.path().string();
    // The vector holds bare pointers, so tmpdir must stay alive until the spawn. The inherited
    // TMPDIR is left out below, so the child sees just this one.
    std::vector<char*> env{const_cast<char*>(tmpdir.c_str())};
    for (char** e = environ; *e; ++e) {
      if (std::strncmp(*e, "TMPDIR=", 7) != 0) env.push_back(*e);
    }
    env.push_back(nullptr);
    std::string bin = CURBSTONE_BIN, autoplay = "--autoplay", log = "--log",
                log_file = tmp.file("bot.log");
    char* argv[] = {bin.data(), autoplay.data(), log.data(), log_file.data(), nullptr};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // The program is started directly and not through a shell, so pid is the bot itself and the
    // signal reaches it.
    ASSERT_EQ(posix_spawn(&pid, CURBSTONE_BIN, &files, nullptr, argv, env.data()), 0);
    posix_spawn_file_actions_destroy(&files);
    const std::filesystem::path scratch = scratch_of(tmp.path());
    kill(pid, signal);
    int status = 0;
    waitpid(pid, &status, 0);
    // Asserted only after the child is signalled and reaped, so a failure here leaves no bot
    // running.
    ASSERT_FALSE(scratch.empty());
    // The process must die of the signal itself. Tidying up in a handler and then calling exit
    // would give an ordinary exit status and fail.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    EXPECT_FALSE(std::filesystem::exists(scratch)) << scratch;
  }
}

}  // namespace
}  // namespace curb::app
