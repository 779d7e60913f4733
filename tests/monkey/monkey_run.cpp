#include "tests/monkey/monkey_run.h"

#include <stdlib.h>

#include <algorithm>
#include <memory>

#include "app/recording.h"
#include "app/start_scene.h"
#include "app/startup.h"
#include "engine/core/scratch_folder.h"
#include "engine/prefs/prefs_store.h"
#include "game/shell/progress_keys.h"
#include "tests/monkey/random_player.h"

namespace curb::monkey {
namespace {

namespace keys = game::keys;

constexpr int kCharacters = 6;

// What a player has earned: it only goes down when cash buys a character.
struct Progress {
  int cash = 0;
  int unlocked = 0;
  int owned = 0;
};

Progress progress(const PrefsStore& store) {
  Progress p{store.get_int(keys::kTotalEarning), store.get_int(keys::kUnlockedLevel), 0};
  for (int c = 1; c <= kCharacters; ++c) p.owned += store.get_int(keys::owned_vehicle(c)) == 1;
  return p;
}

std::string lost(const Progress& before, const Progress& now) {
  if (now.unlocked < before.unlocked) {
    return "unlocked levels went from " + std::to_string(before.unlocked) + " to " +
           std::to_string(now.unlocked);
  }
  if (now.cash < before.cash && now.owned <= before.owned) {
    return "cash went from " + std::to_string(before.cash) + " to " + std::to_string(now.cash) +
           " with nothing bought";
  }
  return {};
}

// Every level open and every character bought, with the last one chosen and
// cash left over, as a player who has finished the game has it.
void finish_the_game(PrefsStore& store) {
  for (int c = 1; c <= kCharacters; ++c) store.set_int(keys::owned_vehicle(c), 1);
  store.set_int(keys::kVehicle, kCharacters);
  store.set_int(keys::kUnlockedLevel, 15);
  store.set_string(keys::kFirstRun, "1 0");
  store.set_int(keys::kLevel, 15);
  store.set_int(keys::kTotalEarning, 12345);
  store.set_int(keys::kAlreadyRated, 1);
}

// A link the game opens is an error line only headless, where no desktop is
// there to open it; the window hands it over. The link was taken.
bool link_headless(const std::string& line) {
  return line.rfind("[device] link not opened (headless): ", 0) == 0;
}

// The first line written since `seen` lines that is a fault, or nothing.
std::string new_fault(const Log& errors, std::size_t seen) {
  const std::vector<std::string> lines = errors.lines();
  const std::size_t fresh = std::min(errors.count() - seen, lines.size());
  for (auto line = lines.end() - static_cast<std::ptrdiff_t>(fresh); line != lines.end(); ++line) {
    if (!link_headless(*line)) return *line;
  }
  return {};
}

}  // namespace

Outcome play(const Job& job, const std::filesystem::path& recording,
             std::atomic<std::int64_t>& frames_done) {
  ScratchFolder scratch("curbstone", ScratchFolder::OnSignal::Removed);
  // The player's own sound settings are the run's too: monkeys at once, or
  // one run after another, share none.
  setenv("XDG_CONFIG_HOME", scratch.file("config").c_str(), 1);
  app::Options options;
  options.command = app::Command::Headless;
  options.prefs_file = scratch.file("prefs.db");
  options.log_file = scratch.file("run.log");
  options.seed = job.seed;
  options.scene = job.scene;
  options.content_dir = job.content.string();
  options.record_file = recording.string();
  auto runtime = app::start_runtime(options, std::make_unique<ManualClock>());
  Runtime& rt = *runtime;
  PrefsStore& store = rt.service<PrefsStore>();
  if (job.store == Store::Finished) finish_the_game(store);
  app::Recorder recorder(recording.string(), app::recording_start(rt, options), rt);
  std::size_t errors = rt.error_log().count();
  Outcome outcome;
  if (!app::load_start_scene(rt, options)) {
    outcome.fault = "the scene does not load";
    return outcome;
  }
  RandomPlayer player(job.seed);
  Progress before = progress(store);
  while (outcome.frames < job.frames && !rt.quit_requested()) {
    player.before_frame(rt);
    recorder.before_frame(rt);
    rt.run_frame();
    recorder.after_frame(rt);
    ++outcome.frames;
    ++frames_done;
    if (const std::string line = new_fault(rt.error_log(), errors); !line.empty()) {
      outcome.fault = "an error line: " + line;
      return outcome;
    }
    errors = rt.error_log().count();
    const Progress now = progress(store);
    if (outcome.fault = lost(before, now); !outcome.fault.empty()) return outcome;
    before = now;
  }
  return outcome;
}

}  // namespace curb::monkey
