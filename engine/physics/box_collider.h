/*
 * A box collider described by its edge lengths, which the object's scale multiplies.
 */
#pragma once

#include <glm/glm.hpp>

#include "engine/physics/collider.h"

namespace curb {

class BoxCollider : public Collider {
 public:
  static constexpr const char* kTypeName = "BoxCollider";

  // Full lengths, not halves: make_shape does the halving.
  PhysicsSetting<glm::vec3> size{glm::vec3(1)};

  ColliderShape make_shape(glm::vec3 scale, bool on_body) const override;
  glm::vec4 measures() const override { return glm::vec4(size.get(), 0); }
};

}  // namespace curb
