#pragma once

#include "engine/physics/collider.h"

namespace curb {

class SphereCollider : public Collider {
 public:
  static constexpr const char* kTypeName = "SphereCollider";

  PhysicsSetting<float> radius = 0.5f;

  // The largest axis of the object's scale scales the radius.
  ColliderShape make_shape(glm::vec3 scale, bool on_body) const override;
  glm::vec4 measures() const override { return glm::vec4(radius, 0, 0, 0); }
};

}  // namespace curb
