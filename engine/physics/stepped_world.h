#pragma once

#include <btBulletDynamicsCommon.h>

namespace curb {

// Bullet's world, with one shortcut in its step. While no dynamic body is
// awake, a step moves nothing: it only finds the pairs that kinematic bodies
// and triggers make. Then it stops after collision detection, unless an awake
// kinematic body meets a dynamic one, which wakes it: that step goes on as
// Bullet's own. Every sleeping body is otherwise integrated, damped and sorted
// into islands on each step, for nothing.
class SteppedWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void internalSingleStepSimulation(btScalar time_step) override;

 private:
  bool dynamic_awake() const;
  bool kinematic_wakes_dynamic();
  // The rest of Bullet's step after collision detection. The prediction comes
  // after it here: for bodies that were all asleep it changes nothing the
  // detection reads.
  void finish_step(btScalar time_step);
};

}  // namespace curb
