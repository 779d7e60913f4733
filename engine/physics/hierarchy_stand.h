#pragma once

#include <cstdint>
#include <vector>

namespace curb {

class SceneObject;

// An object and every parent above it, as they stood when noted: its world
// placement and scale are functions of these alone, so while they stand the
// same, what was worked out from them holds.
class HierarchyStand {
 public:
  void note(const SceneObject& object);
  bool same(const SceneObject& object) const;
  void forget() { versions_.clear(); }

 private:
  // Each one's transform version, from the object up: a parent changed is a
  // version changed below it, so the versions alone tell the chain.
  std::vector<std::uint32_t> versions_;
};

}  // namespace curb
