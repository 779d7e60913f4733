// What loading a shipped scene costs, step by step, on "Level7" (a mission
// level: the city stamped and its own objectives) and "Main Menu":
// describing it from its files (read, parse, templates stamped), checking the
// description against the game's schemas, and loading it for real through the
// scene loader with a description already kept (the switch: the scene before
// destroyed, the new one built and woken).

#include <benchmark/benchmark.h>

#include <string>

#include "bench/game_run.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_describe.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/schema.h"

namespace {

const char* const kScenes[] = {"Level7", "Main Menu"};

const curb::SceneManifest::Entry& entry(curb::SceneLoader& loader, benchmark::State& state) {
  return *loader.manifest().find(kScenes[state.range(0)]);
}

void BM_Describe(benchmark::State& state) {
  bench::GameRun run;
  auto& loader = run->service<curb::SceneLoader>();
  const auto& e = entry(loader, state);
  for (auto _ : state) {
    auto description =
        curb::describe_scene_file(loader.content_dir() / e.file, e.file, loader.content_dir());
    benchmark::DoNotOptimize(description);
  }
  state.SetLabel(kScenes[state.range(0)]);
}
BENCHMARK(BM_Describe)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

void BM_Check(benchmark::State& state) {
  bench::GameRun run;
  auto& loader = run->service<curb::SceneLoader>();
  const auto& e = entry(loader, state);
  const auto description =
      curb::describe_scene_file(loader.content_dir() / e.file, e.file, loader.content_dir());
  for (auto _ : state) {
    if (!curb::check_scene(curb::schemas(*run), description).empty())
      return state.SkipWithError("the scene has issues");
  }
  state.SetLabel(kScenes[state.range(0)]);
}
BENCHMARK(BM_Check)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

void BM_LoadAgain(benchmark::State& state) {
  bench::GameRun run;
  auto& loader = run->service<curb::SceneLoader>();
  const char* scene = kScenes[state.range(0)];
  for (auto _ : state) {
    if (!loader.load(scene)) return state.SkipWithError("the scene did not load");
    run->run_frame();
  }
  state.SetLabel(scene);
}
BENCHMARK(BM_LoadAgain)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace
