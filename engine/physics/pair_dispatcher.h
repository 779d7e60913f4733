#pragma once

#include <cstdint>

#include <btBulletDynamicsCommon.h>

namespace curb {

// The world's dispatcher. A pair with a trigger on one side carries no points
// and is never solved, so its overlap is measured afresh each step, and only
// on a step where one side moved: standing still, the overlap is the last
// step's, kept in its manifold.
class PairDispatcher : public btCollisionDispatcher {
 public:
  explicit PairDispatcher(btCollisionConfiguration* config);

  // The step about to be simulated; objects marked with it moved before it.
  std::uint32_t step() const { return step_; }
  void step_done() { ++step_; }

 private:
  static void near_pair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                        const btDispatcherInfo& info);
  bool moved(const btCollisionObject& object) const;

  std::uint32_t step_ = 1;
};

}  // namespace curb
