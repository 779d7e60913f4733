/*
 * Chooses between Bullet's full step and collision detection alone. With a dynamic body awake or
 * an action registered, the base class does everything; otherwise detection runs first, and the
 * manifolds it leaves decide whether the remaining phases follow.
 */
#include "engine/physics/stepped_world.h"

namespace curb {
namespace {

bool dynamic(const btCollisionObject& o) {
  return !o.isStaticOrKinematicObject();
}

// An awake kinematic body with a manifold against a dynamic one activates it
// in Bullet's island pass, contact points or not.
bool wakes(const btCollisionObject& kinematic, const btCollisionObject& other) {
  return kinematic.isKinematicObject() && kinematic.getActivationState() != ISLAND_SLEEPING &&
         kinematic.hasContactResponse() && dynamic(other);
}

}  // namespace

void SteppedWorld::internalSingleStepSimulation(btScalar time_step) {
  // Actions (none of ours) may move things on any step.
  if (dynamic_awake() || m_actions.size() > 0) {
    btDiscreteDynamicsWorld::internalSingleStepSimulation(time_step);
    return;
  }
  // The base step fills these in before its own detection; on this path it never runs, so they are
  // set here.
  btDispatcherInfo& info = getDispatchInfo();
  info.m_timeStep = time_step;
  info.m_stepCount = 0;
  info.m_debugDraw = getDebugDrawer();
  performDiscreteCollisionDetection();
  if (kinematic_wakes_dynamic()) finish_step(time_step);
}

bool SteppedWorld::dynamic_awake() const {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    const btRigidBody& body = *m_nonStaticRigidBodies[i];
    // The list holds kinematic bodies too, and an awake one must not force the full step.
    if (dynamic(body) && body.isActive()) return true;
  }
  return false;
}

bool SteppedWorld::kinematic_wakes_dynamic() {
  btDispatcher& dispatcher = *getDispatcher();
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject& a = *m.getBody0();
    const btCollisionObject& b = *m.getBody1();
    // Either side of a manifold may be the kinematic one.
    if (wakes(a, b) || wakes(b, a)) return true;
  }
  return false;
}

void SteppedWorld::finish_step(btScalar time_step) {
  predictUnconstraintMotion(time_step);
  createPredictiveContacts(time_step);
  // Must precede the solver: this pass wakes the dynamic bodies that were met, and constraints are
  // solved island by island.
  calculateSimulationIslands();
  getSolverInfo().m_timeStep = time_step;
  solveConstraints(getSolverInfo());
  integrateTransforms(time_step);
  updateActions(time_step);
  updateActivationState(time_step);
}

}  // namespace curb
