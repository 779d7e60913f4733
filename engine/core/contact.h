#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ref.h"

namespace curb {

class Component;
class SceneObject;

struct ContactPoint {
  glm::vec3 point{0};
  glm::vec3 normal{0};
};

// What a trigger or collision report tells a component about the other side.
// Triggers carry no velocity and no points.
struct Contact {
  Ref<Component> other_collider;
  Ref<SceneObject> other;
  glm::vec3 relative_velocity{0};
  std::vector<ContactPoint> points;
};

enum class ContactKind {
  TriggerEnter,
  TriggerStay,
  TriggerExit,
  CollisionEnter,
  CollisionStay,
  CollisionExit
};

}  // namespace curb
