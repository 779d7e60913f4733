#pragma once

#include <memory>

#include "engine/core/engine_system.h"

namespace curb {

class Runtime;
struct PhysicsAccess;
struct WorldState;

// How long a dynamic body stays all but still before it sleeps: it is then
// neither simulated nor written back until something wakes it.
inline constexpr float kSleepAfterSeconds = 0.5f;

// The physics world of a runtime: its bodies and colliders in Bullet, stepped
// once per fixed step after the physics-step hooks, with the contact reports
// of each step dispatched right after it.
class PhysicsWorld : public EngineSystem {
 public:
  explicit PhysicsWorld(Runtime& runtime);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void physics_step(double seconds) override;

  // The phases of one step, in order; public so the benchmark can time them apart.
  // Kinematic bodies take their objects' transforms, moved objects are placed
  // again and changed settings applied.
  void place_bodies();
  // Bullet's own step.
  void simulate(double seconds);
  // Dynamic bodies move their objects.
  void write_back();
  // This step's touching pairs against the last step's: enter, stay and exit.
  void report_contacts();

 private:
  friend struct PhysicsAccess;
  Runtime& runtime_;
  std::unique_ptr<WorldState> state_;
};

// The runtime's physics world, made and added to its frame on first use.
PhysicsWorld& physics(Runtime& runtime);

}  // namespace curb
