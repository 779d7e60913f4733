/*
 * Starts real programs with spawn_with_arg and checks the argument they receive, the result for a
 * program that does not exist, and which children reap_finished drops from a list.
 */
#include "engine/device/spawn.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace curb {
namespace {

namespace fs = std::filesystem;

class SpawnTest : public ::testing::Test {
 protected:
  testing::TempDir scratch;
  // Refers into `scratch`, so it must stay declared after it: members are initialised in order of
  // declaration.
  const fs::path& dir = scratch.path();
};

TEST_F(SpawnTest, TheArgumentReachesTheProgramWholeWithNoShellBetween) {
  // A shell would split this at the blanks and the ';' and run the $(...).
  const fs::path odd = dir / "a b; touch pwned $(touch pwned2) -x";
  const pid_t pid = spawn_with_arg("touch", odd.string());
  ASSERT_GT(pid, 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::vector<std::string> made;
  for (const auto& entry : fs::directory_iterator(dir)) made.push_back(entry.path().string());
  EXPECT_EQ(made, std::vector<std::string>{odd.string()});
  // A relative name, looked up in the working directory, where a shell's own touch would have left
  // it.
  EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(SpawnTest, AMissingProgramFailsAtOnce) {
  EXPECT_EQ(spawn_with_arg("curb-no-such-program", "x"), -1);
}

TEST_F(SpawnTest, FinishedChildrenAreReapedAndRunningOnesKept) {
  const pid_t done = spawn_with_arg("true", "x");
  const pid_t running = spawn_with_arg("sleep", "30");
  ASSERT_GT(done, 0);
  ASSERT_GT(running, 0);
  // Wait for the short child's end without collecting it, so reaping has work.
  siginfo_t info{};
  ASSERT_EQ(waitid(P_PID, static_cast<id_t>(done), &info, WEXITED | WNOWAIT), 0);
  std::vector<pid_t> children{done, running};
  reap_finished(children);
  EXPECT_EQ(children, std::vector<pid_t>{running});
  // The sleeper would outlast the test by up to half a minute; it is killed, then waited for so
  // that no zombie stays behind.
  kill(running, SIGKILL);
  waitpid(running, nullptr, 0);
}

}  // namespace
}  // namespace curb
