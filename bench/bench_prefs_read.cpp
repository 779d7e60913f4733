// A store read as the game makes it every frame ("Vehicle" from the mission manager): served
// from memory, after a look at the log index's header for another writer's commits.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/scratch_folder.h"
#include "engine/prefs/prefs_store.h"

namespace {

void BM_PrefsStoreGetInt(benchmark::State& state) {
  const curb::ScratchFolder dir("curb-bench");
  curb::PrefsStore store(dir.file("prefs.db"));
  for (const char* key : {"Level", "UnlockedLevel", "TotalEarning", "Earning", "Vehicle"}) {
    store.set_int(key, 3);
  }
  int sum = 0;
  for (auto _ : state) {
    sum += store.get_int("Vehicle");
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_PrefsStoreGetInt);

}  // namespace
