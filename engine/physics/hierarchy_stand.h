#pragma once

#include <array>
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
  void forget() { depth_ = 0; }

 private:
  // Most colliders sit a few levels deep: their chain is checked without
  // leaving the slot.
  static constexpr std::size_t kInline = 6;

  // Each one's transform version, from the object up: a parent changed is a
  // version changed below it, so the versions alone tell the chain.
  std::array<std::uint32_t, kInline> near_{};
  std::vector<std::uint32_t> far_;
  std::size_t depth_ = 0;
};

}  // namespace curb
