#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/physics/physics_setting.h"

namespace curb {

class RigidBody;
struct ColliderShape;
struct ColliderSlot;
struct PhysicsAccess;

// The shape of an object in the physics world. A collider belongs to the
// nearest rigid body on its object or above it and moves with it; with none it
// is static. It takes part while enabled on a shown object: disabling it or
// hiding its object ends its contacts (exit reports after the next step).
// Its measures, its trigger flag and its object's scale may change at any
// time; they count from the next step.
//
// Each collider is on a collision layer, and a trigger senses the layers it
// names: a pair with a trigger that does not sense the other side is never
// made, found or reported. Solids meet solids whatever their layers.
//
// Contact reports go to the components of the collider's object and of its
// body's object. A collision's relative velocity is the other side's velocity
// minus this side's going into the step that found it (the speed of the
// impact, not what is left after it); its points' normals point from the
// other collider towards this one. Triggers and exits carry neither.
class Collider : public Component {
 public:
  // Offset of the shape in the object's own (scaled) space.
  PhysicsSetting<glm::vec3> center{glm::vec3(0)};
  // A trigger reports overlaps and pushes nothing.
  PhysicsSetting<bool> is_trigger = false;
  PhysicsSetting<std::string> layer{std::string("Default")};
  // The layers a trigger senses; none named is every layer.
  PhysicsSetting<std::vector<std::string>> senses;

  // The body this collider moves with, or nullptr when static or out of the world.
  RigidBody* attached_body() const;

  // The Bullet shape for an object of world scale `scale`; `on_body` when it
  // will move with a rigid body.
  virtual ColliderShape make_shape(glm::vec3 scale, bool on_body) const = 0;
  // The numbers the shape is made from besides `center` and the scale, to see
  // when they change.
  virtual glm::vec4 measures() const = 0;

  void on_shown() override;
  void on_hidden() override;

 private:
  friend struct PhysicsAccess;
  ColliderSlot* slot_ = nullptr;
  // This collider's identity in contact pairs, given on first entering the world.
  std::uint32_t contact_id_ = 0;
};

}  // namespace curb
