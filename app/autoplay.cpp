#include "app/autoplay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/bot/bot.h"
#include "app/recording.h"
#include "app/start_scene.h"
#include "app/startup.h"
#include "engine/core/scratch_folder.h"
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

// The bot's results as it plays: each level's line on standard output and the wall time it
// took on standard error, apart from the results, since wall time varies from run to run.
class Tally {
 public:
  // From the first frame on.
  void start_clock() { started_ = mark_ = seconds_now(); }

  void level(const bot::LevelResult& r) {
    std::cout << bot::json_line(r) << std::endl;
    const double now = seconds_now();
    nlohmann::ordered_json pace;
    pace["level"] = r.level;
    pace["wall_time"] = now - mark_;
    std::cerr << pace.dump() << std::endl;
    mark_ = now;
    ++played_;
    completed_ += r.completed() ? 1 : 0;
    level_time_ += r.game_time;
  }

  // The closing line of totals, and the run's pace beside it.
  void report(const Runtime& rt) const {
    const double wall = seconds_now() - started_;
    nlohmann::ordered_json totals;
    totals["levels"] = played_;
    totals["completed"] = completed_;
    totals["level_time"] = std::round(level_time_ * 1000.0) / 1000.0;
    totals["game_time"] = std::round(rt.time().time() * 1000.0) / 1000.0;
    totals["frames"] = rt.time().frame();
    totals["scene"] = rt.scene_name();
    std::cout << totals.dump() << std::endl;
    nlohmann::ordered_json pace;
    pace["wall_time"] = wall;
    pace["times_real_time"] = wall > 0 ? rt.time().real_time() / wall : 0.0;
    std::cerr << pace.dump() << std::endl;
  }

 private:
  int played_ = 0;
  int completed_ = 0;
  double level_time_ = 0;
  double started_ = 0;
  double mark_ = 0;
};

// The game on the manual clock, on the scratch folder's store unless `o` names one, its
// scenes described ahead of the bot.
std::unique_ptr<Runtime> start(Options& o, const ScratchFolder& scratch) {
  if (!o.prefs_file) {
    o.prefs_file = scratch.file("prefs.db");
    o.scratch_prefs = true;
  }
  auto runtime = start_runtime(o, std::make_unique<ManualClock>());
  runtime->service<SceneLoader>().describe_ahead();
  return runtime;
}

// The bot plays from the manifest's first scene until it is finished, in the window when
// there is one, every frame recorded when asked.
int play(Runtime& rt, const Options& o, bot::Bot& bot, Tally& tally, const WindowRunner& window) {
  // The window's screen from the first frame on, so a recording holds the
  // screen its taps were made on.
  if (o.window_size) device(rt).set_screen_size(o.window_size->first, o.window_size->second);
  std::optional<Recorder> recorder;
  if (o.record_file) recorder.emplace(*o.record_file, recording_start(rt, o), rt);
  SceneLoader& loader = rt.service<SceneLoader>();
  if (!loader.load(loader.manifest().first().name)) return kExitFailed;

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
  tally.start_clock();
  if (o.window_size) return window(rt, o, hooks);
  run_frames(rt, hooks);
  return kExitOk;
}

}  // namespace

int run_autoplay(const Options& options, const WindowRunner& window,
                 const KeyboardMaker& keyboard) {
  ScratchFolder scratch("curbstone", ScratchFolder::OnSignal::Removed);
  Options o = options;
  const std::unique_ptr<Runtime> runtime = start(o, scratch);
  const std::vector<int> levels =
      o.levels.empty() ? manifest_levels(runtime->service<SceneLoader>().manifest()) : o.levels;
  Tally tally;
  const std::unique_ptr<bot::Keyboard> keys =
      o.keys ? keyboard(o.window_size.has_value()) : nullptr;
  bot::Bot bot(
      levels, [&](const bot::LevelResult& r) { tally.level(r); }, keys.get(),
      static_cast<std::uint32_t>(o.seed.value_or(1)));
  if (const int code = play(*runtime, o, bot, tally, window); code != kExitOk) return code;
  tally.report(*runtime);
  return bot.all_completed() ? kExitOk : kExitFailed;
}

}  // namespace curb::app
