#include "app/window_mode.h"

#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>

#include "app/recording.h"
#include "app/start_scene.h"
#include "app/startup.h"
#include "engine/device/device.h"
#include "engine/prefs/prefs_store.h"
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

// The folder of the store the game plays on; the working folder when there is
// no home to keep one in.
std::filesystem::path store_folder(const Options& options) {
  try {
    const std::filesystem::path store = options.prefs_file
                                            ? std::filesystem::path(*options.prefs_file)
                                            : std::filesystem::path(PrefsStore::default_path());
    return std::filesystem::absolute(store).parent_path();
  } catch (const PrefsError&) {
    return std::filesystem::current_path();
  }
}

// F9: the run so far, from its start (a replay plays from there), copied
// beside the store under the time it was kept. A toast says where; nothing
// goes into the game's logs, which the recording follows.
void keep_recording(Runtime& runtime, const std::filesystem::path& recording,
                    const std::filesystem::path& folder) {
  const std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", std::localtime(&now));
  const auto kept = folder / ("recording-" + std::string(stamp) + ".jsonl");
  std::error_code failed;
  std::filesystem::copy_file(recording, kept, std::filesystem::copy_options::overwrite_existing,
                             failed);
  if (failed) {
    std::cerr << "curbstone: cannot keep the recording as " << kept.string() << ": "
              << failed.message() << '\n';
    device(runtime).show_toast("CANNOT SAVE THE RECORDING");
    return;
  }
  std::cerr << "curbstone: the game so far is recorded in " << kept.string() << '\n';
  device(runtime).show_toast("RECORDING SAVED: " + kept.string());
}

// What a person plays in the window is recorded, to `--record FILE` or to
// last-run.jsonl beside the store: each frame lasts what the wall clock gives
// it, set on a manual clock so the recording holds it, and the control state
// is taken once the window's keys and pointers are mapped. F9 keeps a copy.
// Where the recording cannot be written the game is played all the same,
// unless it was asked for.
int run_recorded_window(const Options& options) {
  const std::filesystem::path folder = store_folder(options);
  const std::filesystem::path recording =
      options.record_file ? std::filesystem::path(*options.record_file) : folder / "last-run.jsonl";
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  auto runtime = start_runtime(options, std::make_unique<ManualClock>());
  Runtime& rt = *runtime;
  rt.provide(std::make_unique<Device>(rt, desktop_link_opener()));
  WindowOptions window = window_options(options);
  device(rt).set_screen_size(window.width, window.height);
  std::optional<Recorder> recorder;
  try {
    recorder.emplace(recording.string(), recording_start(rt, options), rt);
  } catch (const RecordingError& e) {
    if (options.record_file) throw;
    std::cerr << "curbstone: " << e.what() << "; playing without a recording\n";
  }
  if (!load_start_scene(rt, options)) return kExitFailed;
  SteadyClock wall;
  window.played = [&] {
    rt.manual_clock()->set_frame_seconds(wall.frame_seconds());
    if (recorder) recorder->before_frame(rt);
  };
  window.after_frame = [&] {
    if (recorder) recorder->after_frame(rt);
    return true;
  };
  if (recorder) window.keep_recording = [&] { keep_recording(rt, recording, folder); };
  return run_window(rt, window);
}

}  // namespace

int run_window_mode(const Options& options) {
  // A screenshot is of a given frame, and a measurement of given frames: the
  // manual clock makes them the same every run, and nothing is recorded.
  if (!options.screenshot_file && !options.bench_frames) return run_recorded_window(options);
  auto runtime = start_runtime(options, std::make_unique<ManualClock>());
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
