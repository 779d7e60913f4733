#include <benchmark/benchmark.h>

#include "engine/core/runtime.h"

namespace {

class Waiter : public curb::Component {
 public:
  static constexpr const char* kTypeName = "Waiter";
  int resumes = 0;
};

// Seconds of the loop per item, shown in ns.
benchmark::Counter per_item(const benchmark::State& state, std::int64_t items_per_iteration) {
  return benchmark::Counter(static_cast<double>(state.iterations() * items_per_iteration),
                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Starts `count` routines on one component, so that the frame's bill is the
// routines' alone (a component's own hooks cost what bench_frame shows).
template <class Make>
Waiter& start_many(curb::Runtime& rt, int count, Make make) {
  Waiter& w = rt.create_object("o").add<Waiter>();
  for (int i = 0; i < count; ++i) w.start_routine(make(w.resumes));
  rt.run_frame();
  return w;
}

// A routine that waits a frame's worth of game time, over and over: each
// frame every one of them comes due on its clock and resumes.
curb::Routine every_frame_of_game_time(int& resumes) {
  for (;;) {
    co_await curb::wait_seconds(1.0 / 60);
    ++resumes;
  }
}

// A clock wait resumed through run_frame: the cost of one wait and resume.
void BM_ClockWaitResumed(benchmark::State& state) {
  curb::Runtime rt;
  const int count = static_cast<int>(state.range(0));
  start_many(rt, count, every_frame_of_game_time);
  for (auto _ : state) rt.run_frame();
  state.counters["per_resume"] = per_item(state, count);
}
BENCHMARK(BM_ClockWaitResumed)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Waits of one to four frames, so a quarter or so of them come due on each
// frame, at their own times: the queue hands them out one by one.
curb::Routine staggered(int& resumes) {
  const int frames = 1 + resumes++ % 4;
  for (;;) co_await curb::wait_seconds(frames / 60.0);
}

void BM_ClockWaitsStaggered(benchmark::State& state) {
  curb::Runtime rt;
  const int count = static_cast<int>(state.range(0));
  start_many(rt, count, staggered);
  // Resumes a frame, on average: count * (1 + 1/2 + 1/3 + 1/4) / 4.
  const auto resumes_per_frame = static_cast<std::int64_t>(count * 25 / 48);
  for (auto _ : state) rt.run_frame();
  state.counters["per_resume"] = per_item(state, resumes_per_frame);
}
BENCHMARK(BM_ClockWaitsStaggered)->Arg(10000)->Unit(benchmark::kMicrosecond);

curb::Routine every_next_frame(int& resumes) {
  for (;;) {
    co_await curb::next_frame();
    ++resumes;
  }
}

// The same with next_frame(), which is looked at every frame.
void BM_NextFrameResumed(benchmark::State& state) {
  curb::Runtime rt;
  const int count = static_cast<int>(state.range(0));
  start_many(rt, count, every_next_frame);
  for (auto _ : state) rt.run_frame();
  state.counters["per_resume"] = per_item(state, count);
}
BENCHMARK(BM_NextFrameResumed)->Arg(10000)->Unit(benchmark::kMicrosecond);

curb::Routine long_wait(int& resumes) {
  // Half on each clock, far from due.
  if (resumes++ % 2) {
    co_await curb::wait_seconds(1e9);
  } else {
    co_await curb::wait_real_seconds(1e9);
  }
}

// 10,000 routines waiting on game and real time that has not passed, through
// run_frame: what a waiting routine costs a frame.
void BM_WaitsNotYetDue(benchmark::State& state) {
  curb::Runtime rt;
  const int count = static_cast<int>(state.range(0));
  start_many(rt, count, long_wait);
  for (auto _ : state) rt.run_frame();
  state.counters["per_routine"] = per_item(state, count);
}
BENCHMARK(BM_WaitsNotYetDue)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A scene of many root objects, each with a child, switched out through
// run_frame: what freeing an object costs when a scene goes.
void BM_SceneSwitchFreesRoots(benchmark::State& state) {
  curb::Runtime rt;
  const int roots = static_cast<int>(state.range(0));
  const auto populate = [&rt, roots] {
    for (int i = 0; i < roots; ++i) rt.create_object("child", &rt.create_object("root"));
  };
  populate();
  for (auto _ : state) {
    rt.switch_scene("again", populate);
    rt.run_frame();
  }
  state.counters["per_object"] = per_item(state, 2 * roots);
}
BENCHMARK(BM_SceneSwitchFreesRoots)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
