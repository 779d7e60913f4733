/*
 * Turns the command line into options, runs the mode they name and returns its exit code. A bad
 * command line ends with code 2 before a mode starts. A std::exception that escapes a mode becomes
 * one line on standard error and code 1.
 */
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/console_mode.h"
#include "app/headless.h"
#include "app/options.h"
#include "app/replay.h"
#include "app/validate_command.h"
#include "app/window_keys.h"
#include "app/window_mode.h"

namespace {

using namespace curb::app;

int dispatch(const Options& options) {
  switch (options.command) {
    case Command::Help:
      std::cout << help_text();
      return kExitOk;
    case Command::Version:
      std::cout << version_text() << '\n';
      return kExitOk;
    case Command::Headless:
      return run_headless(options);
    case Command::Console:
      return run_console(options);
    // The bot gets the window runner and the keyboard maker as arguments, so its own code need not
    // link to them.
    case Command::Autoplay:
      return run_autoplay(options, run_hooked_window, make_keyboard);
    case Command::Replay:
      return run_replay(options, run_hooked_window);
    case Command::Validate:
      return run_validate(options);
    case Command::Window:
      return run_window_mode(options);
  }
  // The cases cover all eight commands; this return is for a value outside the enumeration.
  return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  const ParsedOptions parsed = parse_options(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::cerr << "curbstone: " << parsed.error << " (see --help)\n";
    return kExitUsage;
  }
  try {
    return dispatch(parsed.options);
  } catch (const std::exception& e) {
    std::cerr << "curbstone: " << e.what() << '\n';
    return kExitFailed;
  }
}
