#include "engine/physics/pair_dispatcher.h"

#include "engine/physics/world_state.h"

namespace curb {

PairDispatcher::PairDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
  setNearCallback(&PairDispatcher::near_pair);
}

bool PairDispatcher::moved(const btCollisionObject& object) const {
  // Bullet itself moves an awake dynamic body.
  if (object.isActive() && !object.isStaticOrKinematicObject()) return true;
  return link_of(object).moved_step == step_;
}

void PairDispatcher::near_pair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                               const btDispatcherInfo& info) {
  const auto& self = static_cast<const PairDispatcher&>(dispatcher);
  const auto& a = *static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto& b = *static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  const bool trigger = !a.hasContactResponse() || !b.hasContactResponse();
  if (trigger && pair.m_algorithm) {
    if (!self.moved(a) && !self.moved(b)) return;
    // A shape passing right through a trigger leaves points behind that Bullet
    // would keep as ever deeper.
    btManifoldArray manifolds;
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
  }
  defaultNearCallback(pair, dispatcher, info);
}

}  // namespace curb
