// A store read as the game makes it every frame ("Vehicle" from the mission manager): served
// from memory, with one question to the open connection about another writer's commits.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/prefs/prefs_store.h"

namespace {

void BM_PrefsStoreGetInt(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "curb-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return state.SkipWithError("no temporary directory");
  const std::filesystem::path dir = pattern;
  {
    curb::PrefsStore store((dir / "prefs.db").string());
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
  std::filesystem::remove_all(dir);
}

BENCHMARK(BM_PrefsStoreGetInt);

}  // namespace
