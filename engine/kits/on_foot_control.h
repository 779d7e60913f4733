#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/kits/joystick.h"

namespace curb {

// Walks its character from the on-screen joystick, in game time, while `check`
// is set. The stick pushes the character across the ground relative to
// `camera` (world axes without one) and turns it to face where it walks.
// Kinematic: it moves the transform itself, but never into anything solid (a
// building, a car, a man standing his ground): the step stops short of it and
// slides along it. Light things under physics (a passer-by, a fallen man, a
// crate) his body shoves aside instead.
// On every frame it moves him it sets "Walk" on his animator, whose looping
// clip swings his limbs.
class OnFootControl : public Component {
 public:
  static constexpr const char* kTypeName = "OnFootControl";

  // The character may move; the mission code clears it to freeze him.
  bool check = true;
  Ref<Joystick> joystick;
  Ref<SceneObject> camera;
  // Units per second at full stick.
  float speed = 4.0f;
  // How far from his middle he meets things, in units.
  float radius = 0.3f;

  void on_frame() override;

 private:
  // The ground direction the stick points to, of length 0 to 1.
  glm::vec3 stick_direction();
  // As much of `step` as he can walk from where he is.
  glm::vec3 free_step(glm::vec3 step);
};

}  // namespace curb
