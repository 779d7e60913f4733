// Level1 headless with a crowd in it, as `curbstone --headless` runs it at the
// fixed 1/60 s frame: what a frame costs as the crowd grows.
//
// BM_EnemiesAtRest/N: the level's enemy group grown to N thugs, released where
// the level puts them, far from the player, who stands at the start: ten game
// seconds of them idling, after five to come to rest. BM_EnemiesInAFight/N:
// the N thugs in a ring round the player, released, walking up and kicking
// him for ten game seconds (he does not die of it). BM_PropsSettling/N: N crates, the crate prop of
// the route levels, dropped in a heap on the street, three game seconds of them falling and coming
// to rest. Counter frame_us: the mean wall time of one run_frame over the timed frames.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "bench/game_run.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/instantiate.h"
#include "game/combat/Fight.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFightFrames = 600;
constexpr int kSettleFrames = 180;
// Long enough for the level's props and the enemies' limbs to come to rest.
constexpr int kRestFrames = 300;

double seconds_for(curb::Runtime& rt, int frames) {
  const auto start = Clock::now();
  rt.run_frames(frames);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

enum class Stance { AtRest, Fighting };

// The level's three thugs and as many more copies of the first. At rest they
// stand in rows of six a pace and a half apart where the level puts them, far
// from the player; fighting, in a ring five units round the player, who cannot
// be beaten down.
bool stage_enemies(curb::Runtime& rt, int enemies, Stance stance) {
  curb::SceneObject* group = rt.find_by_name("Enemy Group");
  game::Fight* fight = rt.find_active<game::Fight>();
  if (!group || !fight || group->children().empty()) return false;
  fight->health = 1 << 30;
  const curb::SceneObject& thug = *group->children().front();
  const glm::vec3 place = thug.position();
  while (static_cast<int>(group->children().size()) < enemies) {
    curb::instantiate(rt, thug, group);
  }
  const glm::vec3 middle = fight->object().position();
  for (int i = 0; i < enemies; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(enemies);
    const glm::vec3 at = stance == Stance::Fighting
                             ? middle + glm::vec3(std::sin(angle) * 5, 0, std::cos(angle) * 5)
                             : place + glm::vec3(static_cast<float>(i % 6) * 1.5f, 0,
                                                 static_cast<float>(i / 6) * 1.5f);
    group->children()[static_cast<std::size_t>(i)]->set_position(at);
  }
  group->set_active(true);
  return true;
}

// Crates of the route levels, a metre apart, ten to a row, eight rows to a
// layer, the layers stacked above the street behind the player's start.
void drop_crates(curb::Runtime& rt, int crates) {
  for (int i = 0; i < crates; ++i) {
    curb::SceneObject& crate = rt.create_dormant("Crate");
    crate.set_tag("box");
    const float column = static_cast<float>(i % 10);
    const float row = static_cast<float>((i / 10) % 8);
    const float layer = static_cast<float>(i / 80);
    crate.set_position({column * 1.1f - 5, 0.2f + layer * 1.2f, row * 1.1f - 12});
    crate.add<curb::RigidBody>().mass = 5;
    auto& box = crate.add<curb::BoxCollider>();
    box.center = glm::vec3(0, 0.5f, 0);
    auto& mesh = crate.add<curb::Mesh>();
    mesh.shape = curb::MeshShape::Box;
    rt.wake(crate);
  }
}

template <class Stage>
void run_crowd(benchmark::State& state, int settle_frames, int frames, Stage stage) {
  double timed = 0;
  for (auto _ : state) {
    bench::GameRun run;
    if (!bench::enter(*run, "Splash") || !bench::enter(*run, "Level1")) {
      return state.SkipWithError("Level1 did not load");
    }
    if (!stage(*run)) return state.SkipWithError("Level1 has no enemy group or player");
    run->run_frames(settle_frames);
    const double seconds = seconds_for(*run, frames);
    state.SetIterationTime(seconds);
    timed += seconds;
  }
  state.counters["frame_us"] = timed / static_cast<double>(state.iterations()) / frames * 1e6;
}

void crowds_of_enemies(benchmark::internal::Benchmark* b) {
  for (int enemies : {3, 6, 12, 24}) b->Arg(enemies);
  b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
}

void BM_EnemiesAtRest(benchmark::State& state) {
  const int enemies = static_cast<int>(state.range(0));
  run_crowd(state, kRestFrames, kFightFrames,
            [&](curb::Runtime& rt) { return stage_enemies(rt, enemies, Stance::AtRest); });
}
BENCHMARK(BM_EnemiesAtRest)->Apply(crowds_of_enemies);

void BM_EnemiesInAFight(benchmark::State& state) {
  const int enemies = static_cast<int>(state.range(0));
  run_crowd(state, 0, kFightFrames,
            [&](curb::Runtime& rt) { return stage_enemies(rt, enemies, Stance::Fighting); });
}
BENCHMARK(BM_EnemiesInAFight)->Apply(crowds_of_enemies);

void BM_PropsSettling(benchmark::State& state) {
  const int crates = static_cast<int>(state.range(0));
  run_crowd(state, 0, kSettleFrames, [&](curb::Runtime& rt) {
    drop_crates(rt, crates);
    return true;
  });
}
BENCHMARK(BM_PropsSettling)
    ->Arg(30)
    ->Arg(120)
    ->Arg(480)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

}  // namespace
