#include "engine/ui/camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/runtime.h"

namespace curb {

glm::mat4 Camera::view() const {
  const SceneObject& o = object();
  const glm::mat4 eye = glm::translate(glm::mat4(1), o.position()) * glm::mat4_cast(o.rotation());
  return glm::inverse(eye);
}

glm::mat4 Camera::projection(float aspect) const {
  // Scene data can hold any numbers; a degenerate frustum would draw nothing
  // at all (or NaNs), so the planes and the angle are kept usable.
  const float fov = std::clamp(field_of_view, 1.0f, 179.0f);
  const float n = std::max(near, 0.01f);
  const float f = std::max(far, n * 1.01f);
  return glm::perspectiveLH_NO(glm::radians(fov), std::max(aspect, 1e-3f), n, f);
}

Camera* view_camera(const Runtime& runtime) {
  for (Camera* c : runtime.find_components<Camera>()) {
    if (c->active()) return c;
  }
  return nullptr;
}

}  // namespace curb
