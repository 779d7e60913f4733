#include <gtest/gtest.h>
#include <unistd.h>

#include <iostream>
#include <string>

#include "engine/prefs/prefs_store.h"
#include "tests/prefs/temp_dir.h"
#include "tests/prefs_race/gate.h"

namespace curb {
namespace {

using PrefsOtherProcessTest = testing::TempDirTest;
using testing::Gate;

constexpr int kRounds = 50;

// Another game on the same store: at each turn it writes the round's progress, of one type or
// another, and says so. Forked before this process opens the store.
pid_t write_at_each_turn(const std::string& path, const Gate& turn, const Gate& written) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  try {
    PrefsStore store(path, [](const std::string& line) { std::cerr << line << '\n'; });
    for (int round = 0; round < kRounds; ++round) {
      if (!turn.await(1)) _exit(2);
      if (round % 3 == 2) {
        store.set_string("GameOver", "Round" + std::to_string(round));
      } else {
        store.set_int("UnlockedLevel", round);
      }
      written.signal();
    }
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    _exit(1);
  }
  _exit(0);
}

// Whichever key and type another process's commit wrote, the read right after it sees it; reads
// between its commits agree with each other.
TEST_F(PrefsOtherProcessTest, EveryCommitOfAnotherProcessIsSeenByTheNextRead) {
  const std::string path = file("prefs.db");
  const Gate turn, written;
  const pid_t other = write_at_each_turn(path, turn, written);
  {
    PrefsStore store(path);
    for (int round = 0; round < kRounds; ++round) {
      const int level_before = store.get_int("UnlockedLevel", -1);
      EXPECT_EQ(store.get_int("UnlockedLevel", -1), level_before) << "round " << round;
      turn.signal();
      ASSERT_TRUE(written.await(1)) << "the other process stopped at round " << round;
      if (round % 3 == 2) {
        EXPECT_EQ(store.get_string("GameOver"), "Round" + std::to_string(round));
        EXPECT_EQ(store.get_int("UnlockedLevel", -1), level_before) << "round " << round;
      } else {
        EXPECT_EQ(store.get_int("UnlockedLevel", -1), round);
      }
    }
  }
  EXPECT_TRUE(testing::exited_cleanly(other));
}

}  // namespace
}  // namespace curb
