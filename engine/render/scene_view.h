#pragma once

#include <glm/glm.hpp>

namespace curb {

class Runtime;

struct SceneView {
  glm::mat4 view{1};
  glm::mat4 projection{1};
};

// Through the scene's view camera, or, with none shown, from above and behind
// the origin, so a scene without a camera still shows where things are.
SceneView scene_view(const Runtime& runtime, float aspect);

}  // namespace curb
