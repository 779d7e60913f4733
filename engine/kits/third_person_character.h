#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace curb {

// The body side of a walking character: told each frame how it moves, it turns
// to face that way along the ground and holds the move for whoever animates it.
// The move itself is made by what drives it (a navigation agent, a script). A
// disabled one ignores moves.
class ThirdPersonCharacter : public Component {
 public:
  static constexpr const char* kTypeName = "ThirdPersonCharacter";

  void move(glm::vec3 velocity);
  glm::vec3 velocity() const { return velocity_; }
  bool moving() const;

 private:
  glm::vec3 velocity_{0.0f};
};

}  // namespace curb
