// What a cached search costs through Runtime::run_frame in "Level1" (the city)
// entered from the first scene, when every frame shows or hides a small
// dialog: a component asks find_active<CarControlPanel>() in its frame hook,
// as the follow camera and the on-screen controls do (the level starts on
// foot: the panel is hidden, and a walk for it passes the whole city). With
// arg 0 it asks for the panel alone, which the dialog cannot change; with arg 1
// it asks for the dialog's own type too, which every frame's change makes walk
// the city again. Counters: walks_per_frame, the searches' walks of the scene
// per frame; objects, the scene's objects.

#include <benchmark/benchmark.h>

#include "bench/game_run.h"
#include "engine/kits/car_control_panel.h"
#include "engine/scene/scene_loader.h"

namespace {

class Dialog : public curb::Component {
 public:
  static constexpr const char* kTypeName = "BenchDialog";
};

class PanelAsker : public curb::Component {
 public:
  static constexpr const char* kTypeName = "BenchPanelAsker";
  bool ask_dialog = false;
  void on_frame() override {
    runtime().find_active<curb::CarControlPanel>();
    if (ask_dialog) runtime().find_active<Dialog>();
  }
};

bool enter(curb::Runtime& rt, const char* scene) {
  if (!rt.service<curb::SceneLoader>().load(scene)) return false;
  rt.run_frames(2);
  return rt.scene_name() == scene;
}

void BM_SearchWhileADialogComesAndGoes(benchmark::State& state) {
  bench::GameRun run;
  if (!enter(*run, "Splash")) return state.SkipWithError("the first scene did not load");
  if (!enter(*run, "Level1")) return state.SkipWithError("Level1 did not load");
  curb::SceneObject& dialog = run->create_object("Dialog");
  dialog.add<Dialog>();
  PanelAsker& asker = run->create_object("Asker").add<PanelAsker>();
  asker.ask_dialog = state.range(0) == 1;
  run->run_frame();
  const std::uint64_t walks = run->search_fills();
  std::int64_t frames = 0;
  for (auto _ : state) {
    dialog.set_active(!dialog.active_self());
    run->run_frame();
    ++frames;
  }
  state.counters["walks_per_frame"] =
      static_cast<double>(run->search_fills() - walks) / static_cast<double>(frames);
  int objects = 0;
  run->for_each_object([&](curb::SceneObject&) { ++objects; });
  state.counters["objects"] = objects;
}
BENCHMARK(BM_SearchWhileADialogComesAndGoes)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
