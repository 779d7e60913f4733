#include "app/window_mode.h"

#include "app/recording.h"
#include "app/start_scene.h"
#include "app/startup.h"
#include "engine/device/device.h"
#include "engine/render/run_window.h"

namespace curb::app {
namespace {

WindowOptions window_options(const Options& options) {
  WindowOptions window;
  window.needs_display = true;
  window.pictures = (content_dir(options) / "images").string();
  // The number keys and the gamepad's face buttons are the four kick buttons.
  window.slot_operations = {"Kick1FightBtn", "Kick2FightBtn", "Kick3FightBtn", "Kick4FightBtn"};
  // In a level Escape pauses, and resumes from the pause menu; elsewhere it is the back key.
  window.back_operations = {"PauseFunction", "ResumeFunction"};
  if (options.window_size) {
    window.width = options.window_size->first;
    window.height = options.window_size->second;
  }
  window.fps_cap = options.fps_cap.value_or(0);
  window.no_cap = options.no_cap;
  if (options.screenshot_file) {
    window.screenshot = *options.screenshot_file;
    window.frames = static_cast<int>(*options.frames);
  }
  if (options.bench_frames) {
    window.bench = true;
    window.frames = static_cast<int>(*options.bench_frames);
    // Measured as fast as frames come, unless a cap is what is measured.
    window.no_cap = !options.fps_cap;
  }
  return window;
}

// What a person plays in the window, recorded: each frame lasts what the wall
// clock gives it, set on a manual clock so the recording holds it, and the
// control state is taken once the window's keys and pointers are mapped.
int run_recorded_window(const Options& options) {
  auto runtime = start_runtime(options, std::make_unique<ManualClock>());
  Runtime& rt = *runtime;
  rt.provide(std::make_unique<Device>(rt, desktop_link_opener()));
  WindowOptions window = window_options(options);
  device(rt).set_screen_size(window.width, window.height);
  Recorder recorder(*options.record_file, recording_start(rt, options), rt);
  if (!load_start_scene(rt, options)) return kExitFailed;
  SteadyClock wall;
  window.played = [&] {
    rt.manual_clock()->set_frame_seconds(wall.frame_seconds());
    recorder.before_frame(rt);
  };
  window.after_frame = [&] {
    recorder.after_frame(rt);
    return true;
  };
  return run_window(rt, window);
}

}  // namespace

int run_window_mode(const Options& options) {
  if (options.record_file) return run_recorded_window(options);
  // A screenshot is of a given frame, and a measurement of given frames: the
  // manual clock makes them the same every run.
  std::unique_ptr<Clock> clock;
  if (options.screenshot_file || options.bench_frames) {
    clock = std::make_unique<ManualClock>();
  } else {
    clock = std::make_unique<SteadyClock>();
  }
  auto runtime = start_runtime(options, std::move(clock));
  runtime->provide(std::make_unique<Device>(*runtime, desktop_link_opener()));
  if (!load_start_scene(*runtime, options)) return kExitFailed;
  return run_window(*runtime, window_options(options));
}

int run_hooked_window(Runtime& runtime, const Options& options, const FrameHooks& hooks) {
  WindowOptions window = window_options(options);
  window.before_frame = hooks.before;
  window.after_frame = hooks.after;
  return run_window(runtime, window);
}

}  // namespace curb::app
