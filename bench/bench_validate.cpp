// `validate` over one scene file with many findings: one object whose every component names a
// type of its own that does not exist, so every finding is new and all are kept. The time per
// finding should not grow with their number.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/scratch_folder.h"
#include "engine/scene/scene_validate.h"

namespace {

void BM_ValidateManyFindings(benchmark::State& state) {
  const curb::ScratchFolder scratch("curb-bench");
  const std::filesystem::path& dir = scratch.path();
  const auto findings = static_cast<int>(state.range(0));
  {
    std::ofstream scene(dir / "many.json");
    scene << R"({"objects": [{"name": "O", "components": [)";
    for (int i = 0; i < findings; ++i)
      scene << (i ? ", " : "") << R"({"type": "Missing)" << i << "\"}";
    scene << "]}]}";
  }
  const curb::SchemaRegistry registry;
  for (auto _ : state) {
    const auto issues = curb::validate_scene_file(registry, dir / "many.json", "many.json", dir);
    if (issues.size() != static_cast<std::size_t>(findings)) {
      state.SkipWithError("unexpected number of findings");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * findings);
}

BENCHMARK(BM_ValidateManyFindings)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
