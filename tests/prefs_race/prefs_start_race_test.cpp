#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "engine/prefs/prefs_store.h"
#include "tests/prefs/temp_dir.h"
#include "tests/prefs_race/gate.h"

namespace curb {
namespace {

using PrefsStartRaceTest = testing::TempDirTest;
using testing::exited_cleanly;
using testing::Gate;

// Another program reading the new file: it holds its read lock until `release` opens.
pid_t hold_read_lock(const std::string& path, const Gate& locked, const Gate& release) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  sqlite3* reader = nullptr;
  sqlite3_open(path.c_str(), &reader);
  const int rc =
      sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM sqlite_schema;", nullptr, nullptr, nullptr);
  locked.signal();
  close(locked.ends[0]);
  close(locked.ends[1]);
  release.wait_open();
  sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(reader);
  _exit(rc == SQLITE_OK ? 0 : 1);
}

// Many starts at once on a new machine (a launcher, a test farm): every start must open the same
// fresh file, whichever process creates it, while another program is still reading it. No
// SQLite connection may be open in this process while it forks: a child would inherit its locks'
// bookkeeping.
TEST_F(PrefsStartRaceTest, FourHundredProcessesStartingOnANewStoreAllOpenIt) {
  constexpr int kProcesses = 400;
  const std::string path = file("prefs.db");
  // Each pipe is made before the processes that use it are forked, and only them.
  const Gate locked, release;
  const pid_t reader = hold_read_lock(path, locked, release);
  ASSERT_TRUE(locked.await(1));
  close(release.ends[0]);
  const Gate start, opening;
  std::vector<pid_t> children;
  for (int i = 0; i < kProcesses; ++i) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(release.ends[1]);
      start.wait_open();
      opening.signal();
      try {
        PrefsStore store(path, [](const std::string& line) { std::cerr << line << '\n'; });
        store.set_int("Vehicle", i % 6 + 1);
        _exit(store.get_int("Vehicle") >= 1 ? 0 : 2);
      } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        _exit(1);
      }
    }
    children.push_back(pid);
  }
  start.close_both();
  // The reader lets go once every process has begun to open: most are asking for the switch to
  // the write-ahead log by then.
  close(opening.ends[1]);
  EXPECT_TRUE(opening.await(kProcesses));
  close(release.ends[1]);
  EXPECT_TRUE(exited_cleanly(reader));
  int failed = 0;
  for (const pid_t pid : children) failed += exited_cleanly(pid) ? 0 : 1;
  EXPECT_EQ(failed, 0) << "of " << kProcesses << " processes";
  EXPECT_GE(PrefsStore(path).get_int("Vehicle"), 1);
}

}  // namespace
}  // namespace curb
