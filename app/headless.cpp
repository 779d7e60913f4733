#include "app/headless.h"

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
  if (!load_start_scene(*runtime, options)) return kExitFailed;
  while (!runtime->quit_requested() && !limit_reached(options, *runtime)) runtime->run_frame();
  return kExitOk;
}

}  // namespace curb::app
