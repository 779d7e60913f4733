#include "engine/core/scratch_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace curb {
namespace {

// The signals that end a run from outside: a terminal closing, a kill, Ctrl-C.
constexpr int kEndings[] = {SIGTERM, SIGHUP, SIGINT};

// The folder to remove when one of them comes, written before its handlers are set.
char g_folder[PATH_MAX];
struct sigaction g_before[std::size(kEndings)];

// System calls only: the signal may have come in the middle of anything, an allocation among
// them. Each pass unlinks what it lists; a second finds what the first skipped, if anything.
void remove_folder_now() {
  const int dir = ::open(g_folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    alignas(dirent64) char entries[4096];
    for (int pass = 0; pass < 4; ++pass) {
      bool any = false;
      for (long got; (got = syscall(SYS_getdents64, dir, entries, sizeof entries)) > 0;) {
        for (long at = 0; at < got;) {
          const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
          at += entry->d_reclen;
          if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) {
            continue;
          }
          any = ::unlinkat(dir, entry->d_name, 0) == 0 || any;
        }
      }
      if (!any) break;
      ::lseek(dir, 0, SEEK_SET);
    }
    ::close(dir);
  }
  ::rmdir(g_folder);
}

// Removes the folder, then ends the process as the signal would have.
void on_ending(int signal) {
  remove_folder_now();
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  ::sigaction(signal, &plain, nullptr);
  ::raise(signal);
}

void remove_on_endings(const std::string& folder) {
  std::memcpy(g_folder, folder.c_str(), folder.size() + 1);
  struct sigaction ending {};
  ending.sa_handler = on_ending;
  sigemptyset(&ending.sa_mask);
  for (std::size_t i = 0; i < std::size(kEndings); ++i) {
    ::sigaction(kEndings[i], &ending, &g_before[i]);
  }
}

void restore_endings() {
  for (std::size_t i = 0; i < std::size(kEndings); ++i) {
    ::sigaction(kEndings[i], &g_before[i], nullptr);
  }
}

}  // namespace

ScratchFolder::ScratchFolder(const std::string& prefix, OnSignal on_signal)
    : on_signal_(on_signal) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  const bool fits = on_signal == OnSignal::Kept || pattern.size() < sizeof g_folder;
  if (!fits || !mkdtemp(pattern.data())) {
    throw std::runtime_error("cannot make a scratch folder under " + pattern);
  }
  path_ = pattern;
  if (on_signal == OnSignal::Removed) remove_on_endings(pattern);
}

ScratchFolder::~ScratchFolder() {
  if (on_signal_ == OnSignal::Removed) restore_endings();
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace curb
