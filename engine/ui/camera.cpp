#include "engine/ui/camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/runtime.h"

namespace curb {

glm::mat4 eye_view(glm::vec3 position, glm::quat rotation) {
  return glm::inverse(glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation));
}

glm::mat4 eye_perspective(float fov_degrees, float near, float far, float aspect) {
  // Scene data can hold any numbers; a degenerate frustum would draw nothing
  // at all (or NaNs), so the planes and the angle are kept usable.
  const float fov = std::clamp(fov_degrees, 1.0f, 179.0f);
  const float n = std::max(near, 0.01f);
  const float f = std::max(far, n * 1.01f);
  return glm::perspectiveLH_NO(glm::radians(fov), std::max(aspect, 1e-3f), n, f);
}

glm::mat4 Camera::view() const {
  return eye_view(object().position(), object().rotation());
}

glm::mat4 Camera::projection(float aspect) const {
  return eye_perspective(field_of_view, near, far, aspect);
}

Camera* view_camera(const Runtime& runtime) {
  return runtime.find_active<Camera>();
}

}  // namespace curb
