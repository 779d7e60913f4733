#include "app/window_mode.h"

#include "app/startup.h"
#include "engine/device/device.h"
#include "engine/render/run_window.h"
#include "engine/scene/scene_loader.h"

namespace curb::app {

int run_window_mode(const Options& options) {
  // A screenshot is of a given frame: the manual clock makes it the same every run.
  std::unique_ptr<Clock> clock;
  if (options.screenshot_file) {
    clock = std::make_unique<ManualClock>();
  } else {
    clock = std::make_unique<SteadyClock>();
  }
  auto runtime = start_runtime(options, std::move(clock));
  runtime->provide(std::make_unique<Device>(*runtime, desktop_link_opener()));
  SceneLoader& loader = runtime->service<SceneLoader>();
  if (!loader.load(options.scene.value_or(loader.manifest().first().name))) return kExitFailed;
  WindowOptions window;
  if (options.screenshot_file) {
    window.screenshot = *options.screenshot_file;
    window.frames = static_cast<int>(*options.frames);
  }
  return run_window(*runtime, window);
}

}  // namespace curb::app
