#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace curb::testing {

// `curbstone` with a folder of the test's own for stores, logs and
// recordings; every run's standard error is kept beside them.
class BotRun : public ::testing::Test {
 protected:
  ProgramRun curbstone(const std::string& args) { return run_with("", args); }
  // Drawn off screen. Mesa and dbus leave allocations behind at exit from
  // libraries they have already unloaded, where a sanitizer build cannot even
  // name them: a run with the window is not checked for leaks.
  ProgramRun curbstone_in_window(const std::string& args) {
    return run_with("SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 ",
                    args);
  }
  std::string file(const std::string& name) const { return "'" + dir.file(name) + "'"; }
  static std::string read(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  TempDir dir;
  std::string last_errors;

 private:
  ProgramRun run_with(const std::string& environment, const std::string& args) {
    const std::string errors = dir.file("stderr-" + std::to_string(++runs_) + ".txt");
    ProgramRun run =
        run_program(environment + "'" + std::string(CURBSTONE_BIN) + "' " + args, errors);
    last_errors = read(errors);
    return run;
  }
  int runs_ = 0;
};

}  // namespace curb::testing
