#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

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

// The eye matrix of a viewpoint at `position` turned by `rotation`: eye space
// looks down +z, x right, y up.
glm::mat4 eye_view(glm::vec3 position, glm::quat rotation);
// A perspective of `fov_degrees` vertically for a screen of `aspect` (width /
// height); nonsense numbers are brought back to a frustum that still draws.
glm::mat4 eye_perspective(float fov_degrees, float near, float far, float aspect);

// The camera the scene is seen through: the first shown, enabled one in scene
// order, or nullptr when there is none.
Camera* view_camera(const Runtime& runtime);

}  // namespace curb
