#include <benchmark/benchmark.h>

#include "engine/core/runtime.h"

namespace {

class Waiter : public curb::Component {
 public:
  static constexpr const char* kTypeName = "Waiter";
  int resumes = 0;
};

curb::Routine every_frame(int& resumes) {
  for (;;) {
    co_await curb::next_frame();
    ++resumes;
  }
}

// 10,000 routines each resumed once a frame: the cost of one resume.
void BM_RoutineResume(benchmark::State& state) {
  curb::Runtime rt;
  const int count = static_cast<int>(state.range(0));
  curb::SceneObject& o = rt.create_object("o");
  for (int i = 0; i < count; ++i) {
    Waiter& w = o.add<Waiter>();
    w.start_routine(every_frame(w.resumes));
  }
  rt.run_frame();
  for (auto _ : state) rt.scheduler().resume_due(), rt.time().advance(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["ns_per_resume"] =
      benchmark::Counter(static_cast<double>(state.iterations() * count),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResume)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same routines waiting on game time that has not passed: the cost of
// checking a wait that is not over.
void BM_RoutineWaiting(benchmark::State& state) {
  curb::Runtime rt;
  const int count = static_cast<int>(state.range(0));
  curb::SceneObject& o = rt.create_object("o");
  for (int i = 0; i < count; ++i) {
    o.add<Waiter>().start_routine([]() -> curb::Routine { co_await curb::wait_seconds(1e9); }());
  }
  rt.run_frame();
  for (auto _ : state) rt.run_frame();
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RoutineWaiting)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
