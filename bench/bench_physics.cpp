#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"

namespace {

using Clock = std::chrono::steady_clock;

// Stands for a game component that looks at every report it gets.
class Listener : public curb::Component {
 public:
  static constexpr const char* kTypeName = "Listener";
  static inline long heard = 0;
  void on_trigger_enter(const curb::Contact&) override { ++heard; }
  void on_trigger_stay(const curb::Contact&) override { ++heard; }
  void on_trigger_exit(const curb::Contact&) override { ++heard; }
  void on_collision_enter(const curb::Contact& c) override { heard += c.points.empty() ? 0 : 1; }
  void on_collision_stay(const curb::Contact& c) override { heard += c.points.empty() ? 0 : 1; }
  void on_collision_exit(const curb::Contact&) override { ++heard; }
};

constexpr int kBodies = 200;
constexpr int kTriggers = 50;

enum class Layout { Heap, Spread };

// Who has a listener: everyone, or the trigger volumes alone, as in the game,
// where most touching pairs (a crate on the road, two props) have no one to
// hear them.
enum class Ears { Everyone, Triggers };

// 200 boxes and balls on a slab, in a heap of four layers or spread apart,
// 50 trigger volumes among them.
std::vector<curb::RigidBody*> build(curb::Runtime& rt, Layout layout, Ears ears = Ears::Everyone) {
  curb::SceneObject& ground = rt.create_object("ground");
  ground.set_position({0, -0.5f, 0});
  ground.add<curb::BoxCollider>().size = {60, 1, 60};
  std::vector<curb::RigidBody*> bodies;
  for (int i = 0; i < kBodies; ++i) {
    curb::SceneObject& o = rt.create_dormant("body");
    // Column, row and layer of the grid the bodies start in.
    const float column = static_cast<float>(i % 10);
    const float row = static_cast<float>((i / 10) % 5);
    const float layer = static_cast<float>(i / 50);
    if (layout == Layout::Heap) {
      o.set_position({column * 1.1f - 5, 0.6f + layer * 1.2f, row * 1.1f - 2.5f});
    } else {
      o.set_position(
          {static_cast<float>(i % 20) * 2 - 20, 0.5f, static_cast<float>(i / 20) * 2 - 10});
    }
    if (ears == Ears::Everyone) o.add<Listener>();
    bodies.push_back(&o.add<curb::RigidBody>());
    if (i % 2 == 0) {
      o.add<curb::BoxCollider>();
    } else {
      o.add<curb::SphereCollider>();
    }
    rt.wake(o);
  }
  for (int i = 0; i < kTriggers; ++i) {
    curb::SceneObject& o = rt.create_dormant("trigger");
    const float spacing = layout == Layout::Heap ? 1.2f : 4.0f;
    const float column = static_cast<float>(i % 10) - 4.5f;
    const float row = static_cast<float>(i / 10) - 2;
    o.set_position({column * spacing, 1.5f, row * spacing});
    o.add<Listener>();
    curb::BoxCollider& c = o.add<curb::BoxCollider>();
    c.size = glm::vec3(layout == Layout::Heap ? 1.5f : 3.0f, 3, 1.5f);
    c.is_trigger = true;
    rt.wake(o);
  }
  return bodies;
}

double seconds_of(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// One step in its phases, timed apart. `stir` keeps the heap moving by
// kicking two bodies up every step (each body every two seconds), so contacts
// keep starting and ending.
void run_steps(benchmark::State& state, Layout layout, bool stir) {
  curb::Runtime rt;
  std::vector<curb::RigidBody*> bodies = build(rt, layout);
  curb::PhysicsWorld& world = curb::physics(rt);
  for (int i = 0; i < 300; ++i) world.physics_step(0.02);
  double sync = 0;
  double bullet = 0;
  double reports = 0;
  Listener::heard = 0;
  std::size_t next = 0;
  for (auto _ : state) {
    if (stir) {
      for (int k = 0; k < 2; ++k) bodies[next++ % bodies.size()]->set_velocity({0, 3, 0});
    }
    const auto t0 = Clock::now();
    world.place_bodies();
    const auto t1 = Clock::now();
    world.simulate(0.02);
    const auto t2 = Clock::now();
    world.write_back();
    const auto t3 = Clock::now();
    world.report_contacts();
    const auto t4 = Clock::now();
    sync += seconds_of(t0, t1) + seconds_of(t2, t3);
    bullet += seconds_of(t1, t2);
    reports += seconds_of(t3, t4);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["bullet_us"] = bullet / n * 1e6;
  state.counters["reports_us"] = reports / n * 1e6;
  state.counters["sync_us"] = sync / n * 1e6;
  state.counters["reports_share"] = reports / bullet;
  state.counters["hooks_per_step"] = static_cast<double>(Listener::heard) / n;
}

void BM_PhysicsStepHeap(benchmark::State& state) {
  run_steps(state, Layout::Heap, false);
}
BENCHMARK(BM_PhysicsStepHeap)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepStirredHeap(benchmark::State& state) {
  run_steps(state, Layout::Heap, true);
}
BENCHMARK(BM_PhysicsStepStirredHeap)->Unit(benchmark::kMicrosecond);

// Bodies apart and asleep: Bullet has least to do, the reports as much as ever.
void BM_PhysicsStepAsleep(benchmark::State& state) {
  run_steps(state, Layout::Spread, false);
}
BENCHMARK(BM_PhysicsStepAsleep)->Unit(benchmark::kMicrosecond);

// The game's way: whole frames through Runtime::run_frame, one physics step
// each, with only the triggers listening; the heap at rest (0) or kept
// stirring (1).
void BM_FrameOfContacts(benchmark::State& state) {
  curb::Runtime rt;
  rt.manual_clock()->set_frame_seconds(0.02);
  std::vector<curb::RigidBody*> bodies = build(rt, Layout::Heap, Ears::Triggers);
  rt.run_frames(300);
  const bool stir = state.range(0) != 0;
  Listener::heard = 0;
  std::size_t next = 0;
  for (auto _ : state) {
    if (stir) {
      for (int k = 0; k < 2; ++k) bodies[next++ % bodies.size()]->set_velocity({0, 3, 0});
    }
    rt.run_frame();
  }
  state.counters["hooks_per_step"] =
      static_cast<double>(Listener::heard) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameOfContacts)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
