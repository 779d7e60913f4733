#include "app/startup.h"

#include <fstream>
#include <iostream>

#include "app/game_settings.h"
#include "app/preferences.h"
#include "app/schemas.h"
#include "engine/audio/audio_service.h"
#include "engine/scene/scene_issue.h"
#include "engine/scene/scene_loader.h"

namespace curb::app {
namespace {

void route_logs(Runtime& runtime, const Options& options) {
  if (!options.log_file) {
    auto to_stderr = [](std::string_view line) { std::cerr << line << '\n'; };
    runtime.debug_log().set_sink(to_stderr);
    runtime.error_log().set_sink(to_stderr);
    return;
  }
  auto file = std::make_shared<std::ofstream>(*options.log_file, std::ios::app);
  if (!*file) throw StartupError("--log " + *options.log_file + ": cannot open the file to write");
  // Flushed line by line, so a run that ends badly still leaves its last lines.
  auto to_file = [file](std::string_view line) { *file << line << std::endl; };
  runtime.debug_log().set_sink(to_file);
  runtime.error_log().set_sink(to_file);
}

}  // namespace

std::filesystem::path content_dir(const Options& options) {
  return options.content_dir ? std::filesystem::path(*options.content_dir)
                             : std::filesystem::path(CURB_CONTENT_DIR);
}

std::unique_ptr<Runtime> start_runtime(const Options& options, std::unique_ptr<Clock> clock) {
  auto runtime = std::make_unique<Runtime>(std::move(clock));
  route_logs(*runtime, options);
  if (options.seed) runtime->random().seed(*options.seed);
  register_all_schemas(schemas(*runtime));
  open_preferences(*runtime, options);
  const auto settings_file = options.settings_file ? std::filesystem::path(*options.settings_file)
                                                   : content_dir(options) / "settings.json";
  // The window shows ads for real seconds; every other mode steps them with the frames.
  start_ads_from(
      *runtime, settings_file,
      options.command == Command::Window ? adnet::Pacing::real_time : adnet::Pacing::frame_locked);
  // Sound only comes out of the window; every other mode records what played.
  start_audio(*runtime,
              options.command == Command::Window ? AudioOutput::Device : AudioOutput::Silent,
              content_dir(options) / "sounds");
  try {
    runtime->provide(std::make_unique<SceneLoader>(*runtime, content_dir(options)));
  } catch (const SceneFileError& e) {
    throw StartupError(e.what());
  }
  return runtime;
}

}  // namespace curb::app
