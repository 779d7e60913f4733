// A car body hit: through MeshDamage as the physics reports a collision (dent,
// bounds, a new mesh collider), against the dent of the same vertices alone.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/game_run.h"
#include "engine/physics/contact_dispatch.h"
#include "engine/physics/mesh.h"
#include "engine/physics/mesh_builders.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_loader.h"
#include "game/vehicle/MeshDamage.h"
#include "game/vehicle/mesh_dent.h"

namespace {

// A car-sized box of 6 × 129 × 129 = 99,846 vertices.
curb::MeshData big_body() {
  return curb::box_mesh({2, 1.4f, 4.2f}, 128);
}

// Hits go round the body's sides so no place is dented flat; the body is
// restored after every round.
constexpr int kHitsPerRound = 16;

curb::ContactPoint side_hit(int i) {
  const float z = -1.8f + 3.6f * static_cast<float>(i % kHitsPerRound) / kHitsPerRound;
  const float side = i % 2 ? 1.0f : -1.0f;
  return {{side, 0.2f, z}, {-side, 0, 0}};
}

// Head on at 30 units/s: force 0.6.
constexpr float kImpactSpeed = 30;

// Runs hits on `body` (which carries MeshDamage, its Mesh and MeshCollider);
// between hits, untimed, the frame ends (the old collider goes) and after
// every round the body gets its first shape back.
void hit_through_mesh_damage(benchmark::State& state, curb::Runtime& rt, curb::SceneObject& body,
                             curb::SceneObject& wall) {
  curb::Mesh& mesh = body.require<curb::Mesh>();
  const std::vector<glm::vec3> fresh = mesh.vertices();
  int i = 0;
  for (auto _ : state) {
    curb::ContactPoint p = side_hit(i);
    p.point += body.position();
    curb::report_contact(rt, curb::ContactKind::CollisionEnter, body, wall, kImpactSpeed * p.normal,
                         {p});
    state.PauseTiming();
    rt.run_frame();
    if (++i % kHitsPerRound == 0) mesh.set_vertices(fresh);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(fresh.size()));
  state.counters["vertices"] = static_cast<double>(fresh.size());
}

// The big body on a kinematic rigid body, as the shipped car is.
void BM_HitThroughMeshDamage(benchmark::State& state) {
  curb::Runtime rt;
  rt.debug_log().set_sink(nullptr);
  curb::SceneObject& wall = rt.create_object("wall");
  curb::SceneObject& body = rt.create_dormant("car body");
  body.add<curb::RigidBody>().is_kinematic = true;
  body.add<curb::Mesh>().set_data(big_body());
  body.add<curb::MeshCollider>();
  body.add<game::MeshDamage>();
  rt.wake(body);
  rt.run_frame();
  hit_through_mesh_damage(state, rt, body, wall);
}
BENCHMARK(BM_HitThroughMeshDamage)->Unit(benchmark::kMicrosecond);

// The shipped car in the shipped level, hit by a wall of the level.
void BM_HitShippedCar(benchmark::State& state) {
  bench::GameRun rt;
  if (!rt->service<curb::SceneLoader>().load("Level1")) return state.SkipWithError("no Level1");
  rt->run_frames(2);
  auto* damage = rt->find_component<game::MeshDamage>();
  if (!damage) return state.SkipWithError("no MeshDamage in Level1");
  curb::SceneObject& wall = rt->create_object("wall");
  hit_through_mesh_damage(state, *rt, damage->object(), wall);
}
BENCHMARK(BM_HitShippedCar)->Unit(benchmark::kMicrosecond);

// The dent alone of the big body's vertices, as one of those hits makes it.
void BM_DentMesh(benchmark::State& state) {
  std::vector<glm::vec3> vertices = big_body().vertices;
  const std::vector<glm::vec3> fresh = vertices;
  int i = 0;
  for (auto _ : state) {
    const curb::ContactPoint p = side_hit(i);
    game::Dent dent;
    dent.origin = p.point;
    dent.force = 0.6f;
    dent.sqr_range = 0.25f;
    game::apply_dent(vertices, dent);
    benchmark::DoNotOptimize(vertices.data());
    benchmark::ClobberMemory();
    if (++i % kHitsPerRound == 0) {
      state.PauseTiming();
      vertices = fresh;
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(vertices.size()));
}
BENCHMARK(BM_DentMesh)->Unit(benchmark::kMicrosecond);

}  // namespace
