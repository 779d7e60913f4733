#include "engine/physics/transform_sync.h"

#include <algorithm>
#include <utility>

#include "engine/core/scene_object.h"
#include "engine/physics/attachment.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/moved_marks.h"

namespace curb {
namespace {

btTransform body_place(const BodySlot& b) {
  const SceneObject& o = b.body->object();
  const glm::quat rotation = o.rotation();
  return to_bt(o.position() + rotation * b.centre_of_mass, rotation);
}

bool settings_changed(const BodySlot& b) {
  const RigidBody& rb = *b.body;
  return rb.mass != b.mass || rb.is_kinematic != b.kinematic || rb.use_gravity != b.use_gravity;
}

bool moved_by_game(const BodySlot& b) {
  const SceneObject& o = b.body->object();
  return o.local_position() != b.written_position || o.local_rotation() != b.written_rotation ||
         o.parent() != b.written_parent;
}

// Bullet finds a kinematic body's velocity from its move over each step. One
// that has stood still for a whole step has the velocity of standing still,
// and sleeps from then on: Bullet neither measures nor re-boxes it, nor tests
// it against what sleeps too, until its object moves again.
void place_kinematic(WorldState& w, BodySlot& b) {
  btRigidBody& rigid = *b.rigid;
  // Nothing up its hierarchy moved: its place is where it fell asleep.
  if (rigid.getActivationState() == ISLAND_SLEEPING && !b.moved) return;
  const btTransform place = body_place(b);
  if (!(place == rigid.getWorldTransform())) {
    if (rigid.getActivationState() == ISLAND_SLEEPING) {
      // What slept on it while it stood still must see it go.
      rigid.forceActivationState(DISABLE_DEACTIVATION);
      wake_around(w, rigid);
    }
    rigid.setWorldTransform(place);
    b.link.moved_step = w.dispatcher.step();
    b.still = false;
    return;
  }
  if (b.still) {
    rigid.forceActivationState(ISLAND_SLEEPING);
    b.moved = false;
    return;
  }
  b.still = true;
}

void check_collider(WorldState& w, ColliderSlot& s, bool settings_written) {
  const bool attached = s.object || s.body;
  if (attached && collider_changed(w, s, settings_written)) reattach(w, s);
}

// Bullet's broadphase and pair cache are built in the order objects are
// updated: the moved ones go in the order they entered, as a walk of every
// collider would take them.
void in_world_order(std::vector<ColliderSlot*>& slots) {
  std::sort(slots.begin(), slots.end(),
            [](const ColliderSlot* a, const ColliderSlot* b) { return a->entered < b->entered; });
}

void place_body(WorldState& w, BodySlot& b, bool settings_written) {
  if (settings_written && settings_changed(b)) {
    rebuild_body(w, b);
  } else if (b.kinematic) {
    place_kinematic(w, b);
  } else if (std::exchange(b.moved, false) && moved_by_game(b)) {
    const btTransform place = body_place(b);
    b.rigid->setWorldTransform(place);
    b.rigid->setInterpolationWorldTransform(place);
    b.link.moved_step = w.dispatcher.step();
    b.rigid->activate(true);
    record_written(b);
  }
  if (b.dynamic()) b.step_velocity = to_glm(b.rigid->getLinearVelocity());
}

}  // namespace

void place_bodies(WorldState& w, MovedObjects& moved) {
  mark_moved(w, moved);
  const std::uint64_t written = physics_settings_written.load(std::memory_order_relaxed);
  const bool settings_written = std::exchange(w.settings_seen, written) != written;
  if (settings_written) {
    for (auto& s : w.colliders) check_collider(w, *s, true);
  } else {
    // Nothing written: only a collider that moved can have changed (its scale).
    in_world_order(w.moved_colliders);
    for (std::size_t i = 0; i < w.moved_colliders.size(); ++i) {
      check_collider(w, *w.moved_colliders[i], false);
    }
  }
  for (auto& b : w.bodies) place_body(w, *b, settings_written);
  // After the bodies: a trigger riding on a body follows where it was put.
  in_world_order(w.moved_colliders);
  for (ColliderSlot* s : w.moved_colliders) {
    if (s->object) place_own(w, *s, false);
  }
  std::erase_if(w.moved_colliders, [](const ColliderSlot* s) { return !s->moved; });
}

void write_back(WorldState& w) {
  for (auto& bp : w.bodies) {
    BodySlot& b = *bp;
    if (b.kinematic) {
      b.step_velocity = to_glm(b.rigid->getLinearVelocity());
      continue;
    }
    // A sleeping body has not moved.
    if (!b.rigid->isActive()) continue;
    const btTransform& t = b.rigid->getWorldTransform();
    const glm::quat rotation = to_glm(t.getRotation());
    SceneObject& o = b.body->object();
    o.set_rotation(rotation);
    o.set_position(to_glm(t.getOrigin()) - rotation * b.centre_of_mass);
    record_written(b);
  }
}

}  // namespace curb
