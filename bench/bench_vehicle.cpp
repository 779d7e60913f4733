#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "game/vehicle/mesh_dent.h"

namespace {

constexpr int kVertices = 100000;

std::vector<glm::vec3> car_body() {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> x(-1, 1), y(0, 1.2f), z(-2, 2);
  std::vector<glm::vec3> v(kVertices);
  for (auto& p : v) p = {x(rng), y(rng), z(rng)};
  return v;
}

game::Dent side_hit() {
  game::Dent dent;
  dent.origin = {1, 0.6f, 0};
  dent.force = 0.5f;
  dent.sqr_range = 0.25f;
  dent.owner_scale = {1, 1, 1};
  dent.owner_rotation = glm::angleAxis(0.3f, glm::vec3(0, 1, 0));
  dent.mesh_rotation = dent.owner_rotation;
  dent.direction_blend = 0.3f;
  return dent;
}

// One dent of a 100,000-vertex body: every vertex is visited.
void BM_DentMesh(benchmark::State& state) {
  auto vertices = car_body();
  const game::Dent dent = side_hit();
  for (auto _ : state) {
    game::apply_dent(vertices, dent);
    benchmark::DoNotOptimize(vertices.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kVertices);
}
BENCHMARK(BM_DentMesh);

// The floor: read and write every vertex once.
void BM_PlainPass(benchmark::State& state) {
  auto vertices = car_body();
  for (auto _ : state) {
    for (auto& p : vertices) p.y += 1e-7f;
    benchmark::DoNotOptimize(vertices.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kVertices);
}
BENCHMARK(BM_PlainPass);

}  // namespace
