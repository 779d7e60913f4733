#include "engine/physics/sphere_cast.h"

#include "engine/core/runtime.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/world_state.h"

namespace curb {

namespace {

// Below this the sphere is a ray: Bullet's sweeps need a shape with a size.
constexpr float kRayRadius = 1e-3f;

Collider* collider_of(const btCollisionObject& object,
                      const btCollisionWorld::LocalShapeInfo* part) {
  const ColliderSlot* slot = link_of(object).at(part ? part->m_triangleIndex : -1);
  return slot ? slot->collider : nullptr;
}

struct NearestAccepted : btCollisionWorld::ClosestConvexResultCallback {
  NearestAccepted(const btVector3& from, const btVector3& to, const CastFilter& filter)
      : ClosestConvexResultCallback(from, to), filter(filter) {}

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                           bool normal_in_world) override {
    Collider* collider = collider_of(*result.m_hitCollisionObject, result.m_localShapeInfo);
    // Bullet meets what the sphere starts inside at once, at no distance.
    if (result.m_hitFraction <= 0) return m_closestHitFraction;
    if (!collider || !accepts(*collider)) return m_closestHitFraction;
    hit = collider;
    return ClosestConvexResultCallback::addSingleResult(result, normal_in_world);
  }

  // Every object is asked, whatever groups it is filtered in for contacts: the
  // filter alone says what the cast meets. An object none of whose colliders
  // it takes is left out before Bullet measures the sphere against it, which
  // costs most when the sphere starts inside (the player's own reach, a
  // thug's sense of him).
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    for (const ColliderSlot* slot : link_of(object).colliders) {
      if (accepts(*slot->collider)) return true;
    }
    return false;
  }

  bool accepts(const Collider& collider) const {
    return filter ? filter(collider) : !collider.is_trigger;
  }

  const CastFilter& filter;
  Collider* hit = nullptr;
};

}  // namespace

std::optional<SphereHit> sphere_cast(Runtime& runtime, glm::vec3 from, glm::vec3 to, float radius,
                                     const CastFilter& filter) {
  if (!runtime.find_service<PhysicsWorld>()) return std::nullopt;
  if (glm::length(to - from) < 1e-6f) return std::nullopt;
  WorldState& w = PhysicsAccess::state(physics(runtime));
  const btSphereShape sphere(std::max(radius, kRayRadius));
  const btTransform start(btQuaternion::getIdentity(), to_bt(from));
  const btTransform end(btQuaternion::getIdentity(), to_bt(to));
  NearestAccepted nearest(start.getOrigin(), end.getOrigin(), filter);
  w.world.convexSweepTest(&sphere, start, end, nearest);
  if (!nearest.hit) return std::nullopt;
  const float fraction = nearest.m_closestHitFraction;
  return SphereHit{fraction, from + (to - from) * fraction, to_glm(nearest.m_hitNormalWorld),
                   nearest.hit};
}

}  // namespace curb
