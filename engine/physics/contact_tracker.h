#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/contact.h"
#include "engine/core/ref.h"

class btCollisionDispatcher;

namespace curb {

class Collider;
class Runtime;
class SceneObject;
struct ColliderSlot;

// One side of a touching pair, held by weak reference from step to step.
struct ContactSide {
  Ref<Collider> collider;
  Ref<SceneObject> object;
  // The body's object when it is not the collider's own.
  Ref<SceneObject> body_object;
  glm::vec3 velocity{0};
};

struct ContactPair {
  // The two contact ids, lower first: the pair's identity from step to step.
  std::uint64_t key = 0;
  bool trigger = false;
  ContactSide a;
  ContactSide b;
  // As `a` sees them: normals point from `b` towards `a`. None for triggers.
  std::vector<ContactPoint> points;
};

// Finds the touching pairs of each step in Bullet's manifolds and reports them
// against the pairs of the step before: enter for new ones, stay for kept
// ones, then exit for the ones gone.
class ContactTracker {
 public:
  void collect(btCollisionDispatcher& dispatcher);
  void dispatch(Runtime& runtime);

 private:
  void add_point(const ColliderSlot& first, const ColliderSlot& second, glm::vec3 point,
                 glm::vec3 normal);

  std::vector<ContactPair> current_;
  std::vector<ContactPair> previous_;
  std::vector<const ContactPair*> gone_;
};

}  // namespace curb
