#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/physics/physics_setting.h"

namespace curb {

struct BodySlot;
struct PhysicsAccess;

// Makes its object, and the colliders on it and below it, one moving body. A
// dynamic body is simulated and writes its object's transform back after every
// step; a kinematic one follows its object's transform. The fields count from
// the next step.
class RigidBody : public Component {
 public:
  static constexpr const char* kTypeName = "RigidBody";

  PhysicsSetting<float> mass = 1.0f;
  PhysicsSetting<bool> is_kinematic = false;
  PhysicsSetting<bool> use_gravity = true;

  // World units per second. A kinematic body's is what its transform did over
  // the last step, and setting it has no effect.
  glm::vec3 velocity() const;
  void set_velocity(glm::vec3 velocity);

  void on_shown() override;
  void on_hidden() override;

 private:
  friend struct PhysicsAccess;
  BodySlot* slot_ = nullptr;
  // The velocity while out of the world, given to the body when it enters.
  glm::vec3 velocity_{0};
};

}  // namespace curb
