#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace curb {

class Runtime;

// A viewpoint on the scene: the window draws through its object's transform,
// looking along the object's forward axis. A level switches views by showing
// one camera object and hiding the others.
class Camera : public Component {
 public:
  static constexpr const char* kTypeName = "Camera";
  float field_of_view = 60;  // vertical, in degrees
  float near = 0.3f;
  float far = 1000;

  // Eye space looks down +z, x right, y up, like the objects themselves.
  glm::mat4 view() const;
  // Perspective for a screen of `aspect` (width / height).
  glm::mat4 projection(float aspect) const;
};

// The camera the scene is seen through: the first shown, enabled one in scene
// order, or nullptr when there is none.
Camera* view_camera(const Runtime& runtime);

}  // namespace curb
