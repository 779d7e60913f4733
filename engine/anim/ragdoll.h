#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace curb {

// A character's ragdoll: the bones are `root` and every object below it, each
// with its own rigid body and colliders. While animated the bodies are kinematic
// and the colliders disabled, so the bones follow the animation and collide
// with nothing; as a ragdoll the bodies are dynamic, the colliders enabled and
// the character's animator is off.
//
// The bones are reached through their schemas, not physics types: a component
// named "RigidBody" has its `is_kinematic` field set, and a component whose type
// name ends in "Collider" is enabled or disabled.
class Ragdoll : public Component {
 public:
  static constexpr const char* kTypeName = "Ragdoll";

  // Scene data: the root bone.
  Ref<SceneObject> root;

  // True: hand the bones to physics and stop the animator on this object.
  // False: back to animated, the animator running again.
  void set_ragdoll(bool ragdoll);
  bool ragdolled() const { return ragdolled_; }

  // Starts animated whatever the scene file left the bones in.
  void on_started() override;

 private:
  void set_bones(bool ragdoll);

  bool ragdolled_ = false;
};

}  // namespace curb
