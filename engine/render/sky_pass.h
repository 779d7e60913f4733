#pragma once

#include <GL/gl.h>

#include <glm/glm.hpp>

namespace curb {

struct SceneLight;

// The sky behind everything: from the haze at the horizon up to the zenith's
// deeper blue, worked out from the way each pixel looks. Drawn last, at the
// far end of the depth range, so it costs only the pixels nothing else
// covers. Needs a current GL context.
class SkyPass {
 public:
  SkyPass();
  ~SkyPass();
  SkyPass(const SkyPass&) = delete;
  SkyPass& operator=(const SkyPass&) = delete;

  void draw(const glm::mat4& view_projection, const SceneLight& light);

 private:
  GLuint program_ = 0;
  GLint to_world_ = -1;
  GLint horizon_ = -1;
  GLint zenith_ = -1;
  GLuint vao_ = 0;
};

}  // namespace curb
