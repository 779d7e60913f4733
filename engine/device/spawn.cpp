#include "engine/device/spawn.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

extern char** environ;

namespace curb {
namespace {

// The file actions of a child, released however the spawn goes.
class FileActions {
 public:
  FileActions() { posix_spawn_file_actions_init(&actions_); }
  ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

// A fresh session with every signal at its default and none blocked: the
// opened browser outlives the game and ignores nothing the game ignores.
class Attributes {
 public:
  Attributes() { posix_spawnattr_init(&attr_); }
  ~Attributes() { posix_spawnattr_destroy(&attr_); }
  Attributes(const Attributes&) = delete;
  Attributes& operator=(const Attributes&) = delete;
  bool detach() {
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    return posix_spawnattr_setsigmask(&attr_, &none) == 0 &&
           posix_spawnattr_setsigdefault(&attr_, &all) == 0 &&
           posix_spawnattr_setflags(
               &attr_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID) == 0;
  }
  posix_spawnattr_t* get() { return &attr_; }

 private:
  posix_spawnattr_t attr_;
};

}  // namespace

pid_t spawn_with_arg(const std::string& program, const std::string& arg) {
  FileActions actions;
  if (posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0) != 0 ||
      posix_spawn_file_actions_addopen(actions.get(), 1, "/dev/null", O_WRONLY, 0) != 0 ||
      posix_spawn_file_actions_addclosefrom_np(actions.get(), 3) != 0) {
    return -1;
  }
  Attributes attributes;
  if (!attributes.detach()) return -1;
  std::string name = program;
  std::string value = arg;
  char* argv[] = {name.data(), value.data(), nullptr};
  pid_t pid = -1;
  const int error =
      posix_spawnp(&pid, name.c_str(), actions.get(), attributes.get(), argv, environ);
  if (error != 0) {
    errno = error;
    return -1;
  }
  return pid;
}

void reap_finished(std::vector<pid_t>& children) {
  std::erase_if(children, [](pid_t pid) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    // Ended, or already collected by someone else: either way it is gone.
    return done == pid || (done < 0 && errno == ECHILD);
  });
}

}  // namespace curb
