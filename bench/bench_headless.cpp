// The game headless as `curbstone --headless` runs it: "Level1" entered from
// the first scene (which brings the ad service), then 600 game seconds of it
// at the fixed 1/60 s frame, against as many frames of the first scene alone,
// each timed over the same number of runs. Counters: frame_us and
// first_scene_frame_us, the mean wall time of one run_frame in each;
// times_real_time, game seconds per wall second in Level1; vs_first_scene,
// the ratio of the two frame costs.

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/game_run.h"
#include "engine/scene/scene_loader.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFrames = 600 * 60;
constexpr int kRuns = 3;

bool enter(curb::Runtime& rt, const char* scene) {
  if (!rt.service<curb::SceneLoader>().load(scene)) return false;
  rt.run_frames(2);
  return rt.scene_name() == scene;
}

double seconds_for(curb::Runtime& rt, int frames) {
  const auto start = Clock::now();
  rt.run_frames(frames);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_HeadlessLevel1(benchmark::State& state) {
  bench::GameRun run;
  if (!enter(*run, "Splash")) return state.SkipWithError("the first scene did not load");
  const double first_scene = seconds_for(*run, kFrames * kRuns) / kRuns;
  if (!enter(*run, "Level1")) return state.SkipWithError("Level1 did not load");
  double level = 0;
  for (auto _ : state) level += seconds_for(*run, kFrames);
  const double runs = static_cast<double>(state.iterations());
  state.counters["frame_us"] = level / runs / kFrames * 1e6;
  state.counters["first_scene_frame_us"] = first_scene / kFrames * 1e6;
  state.counters["times_real_time"] = 600 * runs / level;
  state.counters["vs_first_scene"] = level / runs / first_scene;
}
BENCHMARK(BM_HeadlessLevel1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kRuns);

}  // namespace
