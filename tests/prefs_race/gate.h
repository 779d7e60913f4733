#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace curb::testing {

// A pipe used to hold processes until the other side closes it.
struct Gate {
  Gate() { EXPECT_EQ(pipe(ends), 0); }
  void wait_open() const {
    close(ends[1]);
    char byte = 0;
    [[maybe_unused]] const auto got = read(ends[0], &byte, 1);
  }
  void signal() const {
    const char byte = 0;
    [[maybe_unused]] const auto put = write(ends[1], &byte, 1);
  }
  // Reads `count` signals; false when the writers are gone first.
  bool await(int count) const {
    char byte = 0;
    for (int i = 0; i < count; ++i) {
      if (read(ends[0], &byte, 1) != 1) return false;
    }
    return true;
  }
  void close_both() const {
    close(ends[0]);
    close(ends[1]);
  }
  int ends[2] = {-1, -1};
};

inline bool exited_cleanly(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace curb::testing
