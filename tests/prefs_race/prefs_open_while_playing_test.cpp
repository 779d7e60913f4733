#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/prefs_store.h"
#include "tests/prefs/temp_dir.h"
#include "tests/prefs_race/gate.h"

namespace curb {
namespace {

using PrefsOpenWhilePlayingTest = testing::TempDirTest;
using testing::Gate;

std::string key_of(int write) {
  return "Write" + std::to_string(write);
}

// The game as it plays: it writes its progress and reads it back until `stop` closes, and sends
// the number of every write it made and read back on `acked`.
pid_t play_and_write(const std::string& path, const Gate& ready, const Gate& stop,
                     const Gate& acked) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  close(stop.ends[1]);
  close(acked.ends[0]);
  PrefsStore store(path, [](const std::string& line) { std::cerr << line << '\n'; });
  for (int write = 0;; ++write) {
    store.set_int(key_of(write), write);
    if (store.get_int(key_of(write), -1) != write) _exit(2);
    if (::write(acked.ends[1], &write, sizeof write) != sizeof write) _exit(3);
    if (write == 0) ready.signal();
    // The stop gate reads as ready once its other end is closed.
    timeval now{};
    fd_set stopped;
    FD_ZERO(&stopped);
    FD_SET(stop.ends[0], &stopped);
    if (select(stop.ends[0] + 1, &stopped, nullptr, nullptr, &now) == 1) _exit(0);
  }
}

// Another start of the game: it opens the store and reads what it holds.
int read_as_a_game(const std::string& path) {
  PrefsStore store(path, [](const std::string& line) { std::cerr << line << '\n'; });
  for (int look = 0; look < 5; ++look) {
    if (store.get_int(key_of(0), -1) != 0 || store.dump().empty()) return 1;
  }
  return 0;
}

// Another program (a tool, a backup) reading the store with SQLite alone.
int read_as_a_tool(const std::string& path) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_busy_timeout(db, 5000);
  for (int look = 0; look < 5 && rc == SQLITE_OK; ++look) {
    rc = sqlite3_exec(db, "SELECT count(*) FROM prefs", nullptr, nullptr, nullptr);
  }
  sqlite3_close(db);
  return rc == SQLITE_OK ? 0 : 1;
}

struct Ending {
  bool killed = false;
  bool failed = false;
};

Ending ending_of(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return {WIFSIGNALED(status), WIFEXITED(status) && WEXITSTATUS(status) != 0};
}

// A player who starts the game a second time, or a tool that reads the store, while the game
// plays: every process that opens the store takes part in SQLite's shared locks, and no opener may
// find the running game's locks gone and rebuild the log index under it. No SQLite connection is
// open in this process while it forks.
TEST_F(PrefsOpenWhilePlayingTest,
       AGameWritingWhileTwoHundredOthersOpenTheStoreLivesAndKeepsEveryWrite) {
  constexpr int kOpeners = 200;
  const std::string path = file("prefs.db");
  const Gate ready, stop, acked;
  const pid_t game = play_and_write(path, ready, stop, acked);
  close(acked.ends[1]);
  ASSERT_TRUE(ready.await(1));
  const Gate start;
  std::vector<pid_t> openers;
  for (int i = 0; i < kOpeners; ++i) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      start.wait_open();
      try {
        _exit(i % 2 == 0 ? read_as_a_game(path) : read_as_a_tool(path));
      } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        _exit(1);
      }
    }
    openers.push_back(pid);
  }
  std::vector<int> acknowledged;
  std::thread drain([&] {
    int write = 0;
    while (read(acked.ends[0], &write, sizeof write) == sizeof write) acknowledged.push_back(write);
  });
  start.close_both();
  int killed = 0, failed = 0;
  for (const pid_t pid : openers) {
    const Ending end = ending_of(pid);
    killed += end.killed;
    failed += end.failed;
  }
  close(stop.ends[1]);
  const Ending played = ending_of(game);
  drain.join();
  EXPECT_FALSE(played.killed) << "the game was killed";
  EXPECT_FALSE(played.failed) << "the game lost a write";
  EXPECT_EQ(killed, 0) << "openers killed by a signal, of " << kOpeners;
  EXPECT_EQ(failed, 0) << "openers that could not read, of " << kOpeners;
  ASSERT_FALSE(acknowledged.empty());
  PrefsStore store(path);
  for (const int write : acknowledged) EXPECT_EQ(store.get_int(key_of(write), -1), write);
}

}  // namespace
}  // namespace curb
