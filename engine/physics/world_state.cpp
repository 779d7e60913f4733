#include "engine/physics/world_state.h"

namespace curb {

const BulletLink& link_of(const btCollisionObject& object) {
  return *static_cast<const BulletLink*>(object.getUserPointer());
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask)) return false;
  if (!(b->m_collisionFilterGroup & a->m_collisionFilterMask)) return false;
  const auto* object_a = static_cast<const btCollisionObject*>(a->m_clientObject);
  const auto* object_b = static_cast<const btCollisionObject*>(b->m_clientObject);
  // Two solids of which neither is under physics push nothing and are never
  // reported: a kinematic car over the road would be tested every step for
  // nothing. The flags are set before an object joins the world and never
  // change while it is in it.
  if (object_a->hasContactResponse() && object_b->hasContactResponse() &&
      object_a->isStaticOrKinematicObject() && object_b->isStaticOrKinematicObject()) {
    return false;
  }
  const BulletLink& link_a = link_of(*object_a);
  const BulletLink& link_b = link_of(*object_b);
  if (!senses_each_other(link_a.layers, link_a.senses, link_b.layers, link_b.senses)) {
    return false;
  }
  return !link_a.body || link_a.body != link_b.body;
}

WorldState::WorldState() {
  // A body that has come to rest sleeps half a second later. Bullet's own two
  // seconds kept every prop of a level awake, solved against the ground, for a
  // hundred steps after it had settled. The setting is Bullet's one for the
  // whole process; every world asks the same.
  gDeactivationTime = kSleepAfterSeconds;
  world.setGravity(btVector3(0, -9.81f, 0));
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  // Static colliders keep their boxes until we move them ourselves.
  world.setForceUpdateAllAabbs(false);
}

WorldState::~WorldState() {
  // The components outlive a world only when it is torn down first; they are
  // let go of, and Bullet is emptied before its objects go.
  for (auto& s : colliders) {
    if (s->object) world.removeCollisionObject(s->object.get());
    PhysicsAccess::slot(*s->collider) = nullptr;
  }
  for (auto& b : bodies) {
    if (b->rigid->isInWorld()) world.removeRigidBody(b->rigid.get());
    PhysicsAccess::slot(*b->body) = nullptr;
  }
}

}  // namespace curb
