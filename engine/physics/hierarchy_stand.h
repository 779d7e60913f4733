#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace curb {

class SceneObject;

// An object and every parent above it, as they stood when noted: its world
// placement and scale are functions of these alone, so while they stand the
// same, what was worked out from them holds.
class HierarchyStand {
 public:
  void note(const SceneObject& object);
  bool same(const SceneObject& object) const;
  void forget() { chain_.clear(); }

 private:
  struct Local {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
  };
  std::vector<Local> chain_;
};

}  // namespace curb
