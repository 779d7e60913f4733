#include "app/autoplay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/bot/bot.h"
#include "app/recording.h"
#include "app/scratch_folder.h"
#include "app/start_scene.h"
#include "app/startup.h"
#include "engine/device/device.h"
#include "engine/scene/scene_loader.h"

namespace curb::app {
namespace {

std::vector<int> manifest_levels(const SceneManifest& manifest) {
  std::vector<int> levels;
  for (const auto& entry : manifest.entries()) {
    if (const auto n = level_number(entry.name)) levels.push_back(*n);
  }
  std::sort(levels.begin(), levels.end());
  return levels;
}

double seconds_now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int run_autoplay(const Options& options, const WindowRunner& window,
                 const KeyboardMaker& keyboard) {
  ScratchFolder scratch;
  Options o = options;
  if (!o.prefs_file) o.prefs_file = scratch.file("prefs.db");
  auto runtime = start_runtime(o, std::make_unique<ManualClock>());
  SceneLoader& loader = runtime->service<SceneLoader>();
  loader.describe_ahead();
  const std::vector<int> levels = o.levels.empty() ? manifest_levels(loader.manifest()) : o.levels;

  int played = 0;
  int completed = 0;
  double level_time = 0;
  // Wall time varies from run to run: it goes to standard error, apart from
  // the results.
  double wall_mark = seconds_now();
  const std::unique_ptr<bot::Keyboard> keys =
      o.keys ? keyboard(o.window_size.has_value()) : nullptr;
  bot::Bot bot(
      levels,
      [&](const bot::LevelResult& r) {
        std::cout << bot::json_line(r) << std::endl;
        const double now = seconds_now();
        nlohmann::ordered_json pace;
        pace["level"] = r.level;
        pace["wall_time"] = now - wall_mark;
        std::cerr << pace.dump() << std::endl;
        wall_mark = now;
        ++played;
        completed += r.completed() ? 1 : 0;
        level_time += r.game_time;
      },
      keys.get(), static_cast<std::uint32_t>(o.seed.value_or(1)));
  // The window's screen from the first frame on, so a recording holds the
  // screen its taps were made on.
  if (o.window_size) device(*runtime).set_screen_size(o.window_size->first, o.window_size->second);
  std::optional<Recorder> recorder;
  if (o.record_file) recorder.emplace(*o.record_file, recording_start(*runtime, o), *runtime);
  if (!loader.load(loader.manifest().first().name)) return kExitFailed;

  Runtime& rt = *runtime;
  const FrameHooks hooks{[&] {
                           if (bot.finished()) return false;
                           bot.before_frame(rt);
                           if (recorder) recorder->before_frame(rt);
                           return true;
                         },
                         [&] {
                           if (recorder) recorder->after_frame(rt);
                           return true;
                         }};
  const double wall_start = seconds_now();
  wall_mark = wall_start;
  if (o.window_size) {
    if (const int code = window(rt, o, hooks); code != kExitOk) return code;
  } else {
    run_frames(rt, hooks);
  }
  const double wall = seconds_now() - wall_start;

  nlohmann::ordered_json totals;
  totals["levels"] = played;
  totals["completed"] = completed;
  totals["level_time"] = std::round(level_time * 1000.0) / 1000.0;
  totals["game_time"] = std::round(rt.time().time() * 1000.0) / 1000.0;
  totals["frames"] = rt.time().frame();
  totals["scene"] = rt.scene_name();
  std::cout << totals.dump() << std::endl;
  nlohmann::ordered_json pace;
  pace["wall_time"] = wall;
  pace["times_real_time"] = wall > 0 ? rt.time().real_time() / wall : 0.0;
  std::cerr << pace.dump() << std::endl;
  const bool all = bot.all_completed();
  return all ? kExitOk : kExitFailed;
}

}  // namespace curb::app
