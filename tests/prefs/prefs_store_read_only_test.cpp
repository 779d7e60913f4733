/*
 * Checks how PrefsStore behaves when its file, its folder or the disk refuses writes. Each test
 * prepares the folder, plays in a forked child and compares the text the child sends back through
 * a pipe. The child is needed because a dropped user id and a file size limit hold for the whole
 * process and would spoil later tests. The fixture saves Level 3 beforehand, which is the value a
 * refused store still has to read.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/prefs/prefs_store.h"
#include "tests/prefs/temp_dir.h"

namespace curb {
namespace {

// Runs `play` in a child process as a player who owns nothing here (root ignores file
// permissions, so a root run drops to "nobody" first) and returns what it printed.
std::string in_player_process(const std::function<std::string()>& play, bool drop_root) {
  int out[2];
  EXPECT_EQ(pipe(out), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    close(out[0]);
    std::string said;
    // The group goes first: once the user id is dropped, the process may no longer change its
    // group.
    if (drop_root && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
      said = "cannot drop root";
    } else {
      try {
        said = play();
      } catch (const std::exception& e) {
        said = std::string("threw: ") + e.what();
      }
    }
    // The file size limit some tests set does not apply to pipes, so the report still gets out.
    [[maybe_unused]] const auto put = write(out[1], said.data(), said.size());
    // Ends the child here, without running exit handlers or returning into the test body, where
    // the copied fixture would remove the parent's folder.
    _exit(0);
  }
  // The parent's copy of the write end must be closed, or the read loop below would never see the
  // end of the data.
  close(out[1]);
  std::string said;
  char buffer[512];
  // Reads to the end before waiting: a child with more to say than the pipe holds would otherwise
  // block in write while the parent blocks in waitpid.
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // False when a signal killed the child, so a crash in there fails the test even if the text
  // looks right.
  EXPECT_TRUE(WIFEXITED(status));
  return said;
}

// The store as a player finds it: reads what was saved, plays on, says what it could not do.
std::string play_a_level(const std::string& path) {
  // Declared before the store, so it outlives the callback that appends to it.
  std::vector<std::string> lines;
  PrefsStore store(path, [&](const std::string& line) { lines.push_back(line); });
  const int before = store.get_int("Level");
  store.set_int("Level", before + 1);
  store.set_int("Earning", 150);
  std::string said = std::string(store.read_only() ? "read-only" : "writable") + " level " +
                     std::to_string(before) + " then " + std::to_string(store.get_int("Level")) +
                     " earning " + std::to_string(store.get_int("Earning"));
  // The first line is the outcome and each message adds one newline, so callers count newlines to
  // count messages.
  for (const std::string& line : lines) said += "\n" + line;
  return said;
}

class PrefsReadOnlyTest : public testing::TempDirTest {
 protected:
  void SetUp() override {
    // "nobody" must reach the folder to find it read-only rather than missing.
    std::filesystem::permissions(dir(), std::filesystem::perms::all,
                                 std::filesystem::perm_options::remove);
    std::filesystem::permissions(dir(), static_cast<std::filesystem::perms>(0755));
    std::filesystem::create_directory(folder());
    // The temporary store is closed at the end of this statement, before a test changes any
    // permissions.
    PrefsStore(path()).set_int("Level", 3);
  }
  // Gives the owner full rights again, since a folder left at 0555 or 0600 could not be emptied
  // when the temporary directory is removed.
  void TearDown() override {
    std::filesystem::permissions(folder(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
  }
  std::string folder() const { return file("save"); }
  std::string path() const { return file("save/prefs.db"); }
};

TEST_F(PrefsReadOnlyTest, AFileOrFolderThatCannotBeWrittenOpensReadOnlyAndSaysSoOnce) {
  struct Case {
    const char* what;
    unsigned file_mode, folder_mode;
    std::string reason;
  };
  // A writable file in a read-only folder is still not enough, because SQLite creates its journal
  // files beside the database.
  const Case cases[] = {
      {"read-only folder, writable file", 0666, 0555,
       "the folder '" + folder() + "' cannot be written"},
      {"read-only file", 0444, 0755, "the file cannot be written"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    chmod(path().c_str(), c.file_mode);
    // Both modes are set in each round, so the second case does not inherit the first one's
    // read-only folder.
    chmod(folder().c_str(), c.folder_mode);
    const std::string bytes = testing::read_bytes(path());

    const std::string said = in_player_process([&] { return play_a_level(path()); }, true);

    // Level is read as 3, and the 3 + 1 written afterwards is kept in memory, so the game can play
    // on without a writable file.
    EXPECT_EQ(said.substr(0, said.find('\n')), "read-only level 3 then 4 earning 150") << said;
    // One message for the opening; the two writes after it add none.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("preferences store '" + path() + "': opened read-only (" + c.reason),
              std::string::npos)
        << said;
    EXPECT_EQ(testing::read_bytes(path()), bytes);
  }
}

TEST_F(PrefsReadOnlyTest, ADiskThatTakesNoMoreBytesStillStartsWithWhatWasSaved) {
  const std::string bytes = testing::read_bytes(path());
  const std::string said = in_player_process(
      [&] {
        // Every write past the file's size fails, as on a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, 0};
        // With SIGXFSZ ignored, a write over the limit returns an error instead of killing the
        // child. The limit binds root too, so there is no need to drop it here.
        setrlimit(RLIMIT_FSIZE, &none);
        return play_a_level(path());
      },
      false);
  EXPECT_EQ(said.substr(0, said.find('\n')), "read-only level 3 then 4 earning 150") << said;
  EXPECT_NE(said.find("opened read-only"), std::string::npos) << said;
  EXPECT_NE(said.find("File too large"), std::string::npos) << said;
  EXPECT_EQ(testing::read_bytes(path()), bytes);
}

}  // namespace
}  // namespace curb

namespace curb {
namespace {

TEST_F(PrefsReadOnlyTest, AWriteOnADiskThatFillsUpIsOneLineAndGoesThroughOnceThereIsRoom) {
  const std::string said = in_player_process(
      [&] {
        std::vector<std::string> lines;
        // Opened before the limit is set, so the store starts out writable and only its later
        // writes are refused.
        PrefsStore store(path(), [&](const std::string& line) { lines.push_back(line); });
        std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is zero. The hard one stays unlimited, so that the child can raise
        // the soft limit again without privileges.
        rlimit limit{0, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
        store.set_int("Level", 4);
        const int in_memory = store.get_int("Level");
        limit.rlim_cur = RLIM_INFINITY;
        setrlimit(RLIMIT_FSIZE, &limit);
        // This write has to carry the refused Level along: the reopened store is expected to find
        // both 4 and 600 on disk.
        store.set_int("Earning", 600);
        const PrefsStore reopened(path());
        std::string out = "memory " + std::to_string(in_memory) + " disk " +
                          std::to_string(reopened.get_int("Level")) + " " +
                          std::to_string(reopened.get_int("Earning"));
        for (const std::string& line : lines) out += "\n" + line;
        return out;
      },
      false);
  EXPECT_EQ(said.substr(0, said.find('\n')), "memory 4 disk 4 600") << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("preferences store '" + path() + "': writing key 'Level'"), std::string::npos)
      << said;
  EXPECT_NE(said.find("File too large"), std::string::npos) << said;
}

}  // namespace
}  // namespace curb

namespace curb {
namespace {

TEST_F(PrefsReadOnlyTest, AStoreInAFolderThePlayerCannotEnterIsRefusedLikeADamagedOne) {
  // Without the execute bit nothing inside the folder can be reached, so even reading fails and
  // the constructor throws instead of opening read-only.
  chmod(folder().c_str(), 0600);
  const std::string said = in_player_process([&] { return play_a_level(path()); }, true);
  EXPECT_EQ(said,
            "threw: preferences store '" + path() + "': cannot read the file: Permission denied");
}

// The first refusal fails on the key's own row; later ones, which carry the earlier values along
// in one transaction, fail at its commit: each line still says which write it was.
TEST_F(PrefsReadOnlyTest, EveryWriteAFullDiskRefusesNamesItsKey) {
  const char* const keys[] = {"Level", "Earning", "TotalEarning"};
  const std::string said = in_player_process(
      [&] {
        std::vector<std::string> lines;
        PrefsStore store(path(), [&](const std::string& line) { lines.push_back(line); });
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &none);
        for (const char* key : keys) store.set_int(key, 5);
        std::string out;
        for (const std::string& line : lines) out += line + "\n";
        return out;
      },
      false);
  // Walks the report line by line, expecting one line for each key in the order of the writes.
  std::size_t at = 0;
  for (const char* key : keys) {
    const std::size_t end = said.find('\n', at);
    ASSERT_NE(end, std::string::npos) << said;
    const std::string line = said.substr(at, end - at);
    // Searching backwards from position 0 can only match at the start, so this tests for the
    // prefix.
    EXPECT_EQ(line.rfind("preferences store '" + path() + "': ", 0), 0u) << line;
    EXPECT_NE(line.find(" key '" + std::string(key) + "': disk I/O error (File too large)"),
              std::string::npos)
        << line;
    at = end + 1;
  }
  // Nothing may follow the third line, so no write was reported twice.
  EXPECT_EQ(said.substr(at), "");
}

}  // namespace
}  // namespace curb
