// The game headless as `curbstone --headless` runs it, at the fixed 1/60 s
// frame. Counters: frame_us, the mean wall time of one run_frame;
// times_real_time, game seconds per wall second.
//
// BM_HeadlessLevel1: "Level1" entered from the first scene (which brings the
// ad service) and left alone for 600 game seconds: after its first seconds
// everything in it sleeps. Beside it, main_menu_frame_us: as many frames of
// the "Main Menu" (where the first scene leads) timed over the same number of
// runs, and vs_main_menu, the ratio of the two frame costs.
//
// BM_BotPlaysLevel1: "Level1" as `curbstone --autoplay --levels 1` plays it,
// the bot's input before every frame, from the first scene to the game's
// answer; only the frames in "Level1" are timed. Also frames (in the level)
// and completed.

#include <benchmark/benchmark.h>

#include <chrono>

#include "app/bot/bot.h"
#include "bench/bot_run.h"
#include "bench/game_run.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFrames = 600 * 60;
constexpr int kRuns = 3;

double seconds_for(curb::Runtime& rt, int frames) {
  const auto start = Clock::now();
  rt.run_frames(frames);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

bool reach_main_menu(curb::Runtime& rt) {
  if (!bench::enter(rt, "Splash")) return false;
  for (int i = 0; i < 600 && rt.scene_name() != "Main Menu"; ++i) rt.run_frame();
  return rt.scene_name() == "Main Menu";
}

void BM_HeadlessLevel1(benchmark::State& state) {
  bench::GameRun run;
  if (!reach_main_menu(*run)) return state.SkipWithError("the main menu did not load");
  const double main_menu = seconds_for(*run, kFrames * kRuns) / kRuns;
  if (!bench::enter(*run, "Level1")) return state.SkipWithError("Level1 did not load");
  double level = 0;
  for (auto _ : state) level += seconds_for(*run, kFrames);
  const double runs = static_cast<double>(state.iterations());
  state.counters["frame_us"] = level / runs / kFrames * 1e6;
  state.counters["main_menu_frame_us"] = main_menu / kFrames * 1e6;
  state.counters["times_real_time"] = 600 * runs / level;
  state.counters["vs_main_menu"] = level / runs / main_menu;
}
BENCHMARK(BM_HeadlessLevel1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kRuns);

struct Played {
  double seconds = 0;
  int frames = 0;
  bool completed = false;
};

Played play_level1() {
  curb::testing::TempDir dir;
  Played played;
  auto runtime = bench::start_bot_run(dir);
  if (!runtime) return played;
  curb::Runtime& rt = *runtime;
  curb::bot::Bot bot({1},
                     [&](const curb::bot::LevelResult& r) { played.completed = r.completed(); });
  while (!rt.quit_requested() && !bot.finished()) {
    bot.before_frame(rt);
    const bool in_level = rt.scene_name() == "Level1";
    const auto start = Clock::now();
    rt.run_frame();
    if (!in_level) continue;
    played.seconds += std::chrono::duration<double>(Clock::now() - start).count();
    ++played.frames;
  }
  return played;
}

void BM_BotPlaysLevel1(benchmark::State& state) {
  Played last;
  double seconds = 0;
  double frames = 0;
  for (auto _ : state) {
    last = play_level1();
    state.SetIterationTime(last.seconds);
    seconds += last.seconds;
    frames += last.frames;
  }
  if (!last.completed) return state.SkipWithError("the bot did not complete Level1");
  state.counters["frame_us"] = frames > 0 ? seconds / frames * 1e6 : 0;
  state.counters["times_real_time"] = seconds > 0 ? frames / 60 / seconds : 0;
  state.counters["frames"] = last.frames;
  state.counters["completed"] = last.completed ? 1 : 0;
}
BENCHMARK(BM_BotPlaysLevel1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRuns);

}  // namespace
