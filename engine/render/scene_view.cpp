/*
 * Hands back the view camera's matrices, or those of a fixed eye whose negated position is its
 * direction to the origin.
 */
#include "engine/render/scene_view.h"

#include "engine/core/math.h"
#include "engine/ui/camera.h"

namespace curb {

SceneView scene_view(const Runtime& runtime, float aspect) {
  if (const Camera* cam = view_camera(runtime)) return {cam->view(), cam->projection(aspect)};
  const glm::vec3 eye{0, 8, -14};
  const glm::quat facing = look_rotation(-eye);
  return {eye_view(eye, facing), eye_perspective(60, 0.3f, 1000, aspect)};
}

}  // namespace curb
