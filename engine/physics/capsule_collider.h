#pragma once

#include "engine/physics/collider.h"

namespace curb {

// Upright along the object's y axis.
class CapsuleCollider : public Collider {
 public:
  static constexpr const char* kTypeName = "CapsuleCollider";

  PhysicsSetting<float> radius = 0.5f;
  // End to end, the round caps included; never less than the diameter.
  PhysicsSetting<float> height = 2.0f;

  ColliderShape make_shape(glm::vec3 scale, bool on_body) const override;
  glm::vec4 measures() const override { return glm::vec4(radius, height, 0, 0); }
};

}  // namespace curb
