#include "engine/physics/physics_world.h"

#include "engine/core/runtime.h"
#include "engine/physics/transform_sync.h"
#include "engine/physics/world_state.h"

namespace curb {
namespace {

// Every body asleep and nothing placed since the last step: Bullet would find
// the contacts it holds and move nothing.
bool at_rest(const WorldState& w) {
  const std::uint32_t step = w.dispatcher.step();
  for (const auto& b : w.bodies) {
    if (b->rigid->isActive() || b->link.moved_step == step) return false;
  }
  return w.collider_placed_step != step;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : runtime_(runtime), state_(std::make_unique<WorldState>()) {}

PhysicsWorld::~PhysicsWorld() {
  runtime_.remove_system(*this);
}

void PhysicsWorld::physics_step(double seconds) {
  place_bodies();
  simulate(seconds);
  write_back();
  report_contacts();
}

void PhysicsWorld::place_bodies() {
  curb::place_bodies(*state_, runtime_.moved_objects());
}

void PhysicsWorld::simulate(double seconds) {
  state_->simulated = !at_rest(*state_);
  if (!state_->simulated) return;
  // No sub-steps: the runtime already cuts time into fixed steps.
  state_->world.stepSimulation(static_cast<btScalar>(seconds), 0);
}

void PhysicsWorld::write_back() {
  curb::write_back(*state_);
}

void PhysicsWorld::report_contacts() {
  WorldState& w = *state_;
  const bool unchanged = !w.simulated && w.membership == w.collected_membership;
  w.dispatcher.step_done();
  // The same pairs, points and velocities as last step: they all stay.
  if (unchanged && w.contacts.dispatch_again(runtime_)) return;
  w.contacts.collect(w.dispatcher, w.membership, runtime_.scene_version());
  w.collected_membership = w.membership;
  w.contacts.dispatch(runtime_);
}

PhysicsWorld& physics(Runtime& runtime) {
  if (auto* world = runtime.find_service<PhysicsWorld>()) return *world;
  PhysicsWorld& world = runtime.provide(std::make_unique<PhysicsWorld>(runtime));
  runtime.add_system(world);
  return world;
}

}  // namespace curb
