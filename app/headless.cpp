/*
 * Runs frames back to back on a manual clock until the game asks to quit or a limit is reached,
 * with an optional recorder called around each frame.
 */
#include "app/headless.h"

#include <optional>

#include "app/recording.h"
#include "app/start_scene.h"
#include "app/startup.h"

namespace curb::app {
namespace {

bool limit_reached(const Options& options, Runtime& runtime) {
  if (options.frames && runtime.time().frame() >= *options.frames) return true;
  // Frame times add up inexactly: a hair under the limit counts as there.
  return options.seconds && runtime.time().real_time() >= *options.seconds - 1e-9;
}

}  // namespace

int run_headless(const Options& options) {
  auto runtime = start_runtime(options, std::make_unique<ManualClock>());
  std::optional<Recorder> recorder;
  // Made before the scene loads, so the stored values and log marks are those from before the game
  // began.
  if (options.record_file) {
    recorder.emplace(*options.record_file, recording_start(*runtime, options), *runtime);
  }
  if (!load_start_scene(*runtime, options)) return kExitFailed;
  // Limits are tested before a frame runs: `--frames 0` runs none.
  while (!runtime->quit_requested() && !limit_reached(options, *runtime)) {
    if (recorder) recorder->before_frame(*runtime);
    runtime->run_frame();
    if (recorder) recorder->after_frame(*runtime);
  }
  return kExitOk;
}

}  // namespace curb::app
