#pragma once

#include <cstdint>

namespace curb {

class SceneObject;

// An object as it stood in the world when noted: its world placement and
// scale hold while its world version does.
class HierarchyStand {
 public:
  void note(const SceneObject& object);
  bool same(const SceneObject& object) const;
  void forget() { noted_ = false; }

 private:
  bool noted_ = false;
  std::uint32_t version_ = 0;
};

}  // namespace curb
