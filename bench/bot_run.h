#pragma once

#include <memory>

#include "app/options.h"
#include "app/startup.h"
#include "engine/core/clock.h"
#include "engine/scene/scene_loader.h"
#include "tests/support/temp_dir.h"

namespace bench {

// The runtime `curbstone --autoplay` plays on: a fresh scratch store in `dir`, the
// game's log lines kept but printed nowhere, every scene described ahead and
// the first scene on its way. Null when the first scene does not load.
inline std::unique_ptr<curb::Runtime> start_bot_run(const curb::testing::TempDir& dir) {
  curb::app::Options options;
  options.command = curb::app::Command::Autoplay;
  options.prefs_file = dir.file("prefs.db");
  options.scratch_prefs = true;
  auto runtime = curb::app::start_runtime(options, std::make_unique<curb::ManualClock>());
  runtime->debug_log().set_sink(nullptr);
  runtime->error_log().set_sink(nullptr);
  auto& loader = runtime->service<curb::SceneLoader>();
  loader.describe_ahead();
  if (!loader.load(loader.manifest().first().name)) return nullptr;
  return runtime;
}

}  // namespace bench
