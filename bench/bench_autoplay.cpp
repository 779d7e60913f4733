// The game's own player through all fifteen levels, headless, as
// `curbstone --autoplay` plays them: a fresh store, the first scene, the bot's
// taps, stick and pedals before every frame. Counters: times_real_time, game
// seconds per wall second over the whole run (menus and loads included);
// game_seconds, frames and completed (levels completed) as the run ended.

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "app/bot/bot.h"
#include "app/frame_hooks.h"
#include "bench/bot_run.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::vector<int> kLevels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

struct Run {
  double wall = 0;
  double game = 0;
  std::int64_t frames = 0;
  int completed = 0;
};

Run play_all() {
  curb::testing::TempDir dir;
  Run run;
  auto runtime = bench::start_bot_run(dir);
  if (!runtime) return run;
  curb::Runtime& rt = *runtime;
  curb::bot::Bot bot(
      kLevels, [&](const curb::bot::LevelResult& r) { run.completed += r.completed() ? 1 : 0; });
  const curb::app::FrameHooks hooks{[&] {
                                      if (bot.finished()) return false;
                                      bot.before_frame(rt);
                                      return true;
                                    },
                                    [] { return true; }};
  const auto start = Clock::now();
  curb::app::run_frames(rt, hooks);
  run.wall = std::chrono::duration<double>(Clock::now() - start).count();
  run.game = rt.time().real_time();
  run.frames = rt.time().frame();
  return run;
}

void BM_BotPlaysEveryLevel(benchmark::State& state) {
  Run last;
  double wall = 0;
  double game = 0;
  for (auto _ : state) {
    last = play_all();
    state.SetIterationTime(last.wall);
    wall += last.wall;
    game += last.game;
  }
  if (last.completed != static_cast<int>(kLevels.size()))
    return state.SkipWithError("the bot did not complete every level");
  state.counters["times_real_time"] = wall > 0 ? game / wall : 0;
  state.counters["game_seconds"] = last.game;
  state.counters["frames"] = static_cast<double>(last.frames);
  state.counters["completed"] = last.completed;
}
BENCHMARK(BM_BotPlaysEveryLevel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
