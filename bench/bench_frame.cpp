// What a frame costs through Runtime::run_frame with the engine systems of a
// game run in it: empty, and with the frame hooks of many components.

#include <benchmark/benchmark.h>

#include "bench/game_run.h"
#include "engine/adnet/ad_networks.h"

namespace {

class Spinner : public curb::Component {
 public:
  static constexpr const char* kTypeName = "Spinner";
  float angle = 0;
  void on_frame() override { angle += runtime().time().delta(); }
};

void BM_Frame(benchmark::State& state) {
  bench::GameRun run;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) run->create_object("o").add<Spinner>();
  run->run_frame();
  for (auto _ : state) run->run_frame();
  if (count == 0) return;
  state.counters["ns_per_component"] =
      benchmark::Counter(static_cast<double>(state.iterations() * count),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// 0: the systems' own share of every frame (posted work, ad workers, loads,
// physics steps, the gui pass).
BENCHMARK(BM_Frame)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// An ad report falling due every `range(0)` frames, fired on the network's
// thread inside the frame it falls due in, while the main thread waits: the
// hand-off to a worker that slept since the last one.
void BM_FramesWithAReportDue(benchmark::State& state) {
  bench::GameRun run;
  curb::adnet::ReportWorker& worker =
      run->service<curb::adnet::AdNetworks>().primary_network().worker();
  const int every = static_cast<int>(state.range(0));
  int fired = 0;
  run->run_frame();
  for (auto _ : state) {
    worker.schedule(every / 60.0, [&fired] { ++fired; });
    for (int i = 0; i < every; ++i) run->run_frame();
  }
  if (fired == 0) state.SkipWithError("no report fired");
}
BENCHMARK(BM_FramesWithAReportDue)->Arg(1)->Arg(60)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
