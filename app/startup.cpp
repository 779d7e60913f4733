#include "app/startup.h"

#include <algorithm>
#include <fstream>
#include <iostream>

#include "app/content_folder.h"
#include "app/game_settings.h"
#include "app/preferences.h"
#include "app/schemas.h"
#include "app/stderr_capture.h"
#include "engine/audio/audio_service.h"
#include "engine/prefs/prefs_store.h"
#include "engine/scene/scene_issue.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/ui.h"

namespace curb::app {
namespace {

void to_stderr(std::string_view line) {
  std::cerr << line << '\n';
}

// Flushed line by line, so a run that ends badly still leaves its last lines.
Log::Sink to_file(const std::shared_ptr<std::ofstream>& file) {
  return [file](std::string_view line) { *file << line << std::endl; };
}

// A player at the window sees only real problems: the game's own debug lines
// and the libraries' chatter go to the run's log beside the progress store,
// and problems go to both.
bool route_window_logs(Runtime& runtime) {
  std::filesystem::path path;
  try {
    path = std::filesystem::path(PrefsStore::default_path()).parent_path() / "debug.log";
  } catch (const PrefsError&) {
    return false;
  }
  std::error_code ignored;
  std::filesystem::create_directories(path.parent_path(), ignored);
  auto file = std::make_shared<std::ofstream>(path, std::ios::trunc);
  if (!*file) return false;
  runtime.debug_log().set_sink(to_file(file));
  runtime.error_log().set_sink([file](std::string_view line) {
    *file << line << std::endl;
    to_stderr(line);
  });
  return true;
}

void route_logs(Runtime& runtime, const Options& options) {
  if (options.log_file) {
    auto file = std::make_shared<std::ofstream>(*options.log_file, std::ios::app);
    if (!*file)
      throw StartupError("--log " + *options.log_file + ": cannot open the file to write");
    runtime.debug_log().set_sink(to_file(file));
    runtime.error_log().set_sink(to_file(file));
    return;
  }
  if (options.command == Command::Window && route_window_logs(runtime)) return;
  runtime.debug_log().set_sink(to_stderr);
  runtime.error_log().set_sink(to_stderr);
}

// The player's volumes are the same in every mode, so a console session or a
// test reads and sets what the window would.
void keep_player_volumes(AudioService& service) {
  if (auto file = default_volumes_file(); !file.empty()) service.keep_volumes_in(std::move(file));
}

// The sound libraries print their search for a device (ALSA's lines about
// missing cards) straight to standard error: that goes to the debug log. The
// engine's own problems meanwhile still reach the player.
void start_sound(Runtime& runtime, const Options& options) {
  const auto sounds = content_dir(options) / "sounds";
  if (options.command != Command::Window) {
    keep_player_volumes(start_audio(runtime, AudioOutput::Silent, sounds));
    return;
  }
  const std::size_t problems_before = runtime.error_log().count();
  StderrCapture chatter;
  keep_player_volumes(start_audio(runtime, AudioOutput::Device, sounds));
  const std::vector<std::string> lines = chatter.take();
  const std::size_t problems = runtime.error_log().count() - problems_before;
  const std::vector<std::string> logged = runtime.error_log().lines();
  const auto ours = logged.end() - static_cast<std::ptrdiff_t>(std::min(problems, logged.size()));
  for (const std::string& line : lines) {
    if (std::find(ours, logged.end(), line) != logged.end()) {
      to_stderr(line);
    } else {
      runtime.debug_log().write(line);
    }
  }
}

}  // namespace

std::filesystem::path content_dir(const Options& options) {
  if (options.content_dir) return *options.content_dir;
  return find_content_folder(running_executable(), CURB_CONTENT_DIR);
}

std::unique_ptr<Runtime> start_runtime(const Options& options, std::unique_ptr<Clock> clock) {
  auto runtime = std::make_unique<Runtime>(std::move(clock));
  route_logs(*runtime, options);
  if (options.seed) runtime->random().seed(*options.seed);
  register_all_schemas(schemas(*runtime));
  open_preferences(*runtime, options);
  const auto settings_file = options.settings_file ? std::filesystem::path(*options.settings_file)
                                                   : content_dir(options) / "settings.json";
  // Every mode steps the ads with the frames: the window's frames follow the
  // wall clock, and what a person plays there is recorded.
  start_from_settings(*runtime, settings_file, adnet::Pacing::frame_locked);
  // Sound only comes out of the window; every other mode records what played.
  start_sound(*runtime, options);
  // In every mode, so the first frame's gui pass already has its buttons.
  ui(*runtime);
  try {
    runtime->provide(std::make_unique<SceneLoader>(*runtime, content_dir(options)));
  } catch (const SceneFileError& e) {
    throw StartupError(e.what());
  }
  return runtime;
}

}  // namespace curb::app
