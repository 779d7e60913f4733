#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

extern char** environ;

namespace curb::console::testing {

struct ChildRun {
  int code = -1;
  std::vector<std::string> answers;  // standard output, line by line
  std::string output;                // standard output as written
  std::string errors;                // standard error
};

inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The built game run with --console and `args` (no shell), the script on its
// standard input, its output and errors in files of `dir`. Several can run at
// once, each in a folder of its own.
class ConsoleProcess {
 public:
  ConsoleProcess(const curb::testing::TempDir& dir, std::vector<std::string> args,
                 const std::string& script)
      : out_(dir.file("answers.txt")), err_(dir.file("stderr.txt")) {
    const std::string in = dir.file("script.txt");
    std::ofstream(in, std::ios::binary) << script;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    args.insert(args.begin(), {CURBSTONE_BIN, "--console"});
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, CURBSTONE_BIN, &files, nullptr, argv.data(), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&files);
  }
  ConsoleProcess(const ConsoleProcess&) = delete;
  ConsoleProcess& operator=(const ConsoleProcess&) = delete;
  ~ConsoleProcess() {
    if (pid_ != 0) finish();
  }

  // Waits for the program to end; a run that could not start has code -1.
  ChildRun finish() {
    ChildRun run;
    if (pid_ == 0) return run;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = read_file(out_);
    std::istringstream answers(run.output);
    for (std::string line; std::getline(answers, line);) run.answers.push_back(line);
    run.errors = read_file(err_);
    return run;
  }

 private:
  std::string out_;
  std::string err_;
  pid_t pid_ = 0;
};

}  // namespace curb::console::testing
