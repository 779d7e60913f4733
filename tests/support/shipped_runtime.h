#pragma once

#include <memory>

#include "app/startup.h"
#include "engine/core/clock.h"
#include "tests/support/temp_dir.h"

namespace curb::testing {

// The game over the shipped content as `curbstone --headless` starts it: the
// manual clock at 1/60 s a frame, ads paced by the frames, silent sound, and a
// fresh store and log of the test's own in `dir`. Nothing is loaded yet.
inline std::unique_ptr<Runtime> start_shipped(const TempDir& dir) {
  app::Options options;
  options.command = app::Command::Headless;
  options.prefs_file = dir.file("prefs.db");
  options.log_file = dir.file("log.txt");
  return app::start_runtime(options, std::make_unique<ManualClock>());
}

}  // namespace curb::testing
