#pragma once

#include <GL/gl.h>

#include <glm/glm.hpp>

namespace curb {

struct SceneLight;

// How low on the far plane the sky can still be seen past a ground at y = 0
// that reaches `reach` metres all round the eye: a look that dips more steeply
// than the eye's height over `reach` meets the ground first, so the sky below
// that height need not be drawn. The lowest float when the eye is at or under
// the ground, which hides nothing.
float lowest_sky(const glm::mat4& view_projection, glm::vec3 eye, float reach);

// The sky behind everything: from the haze at the horizon up to the zenith's
// deeper blue, worked out from the way each pixel looks. Drawn last, at the
// far end of the depth range, so it costs only the pixels nothing else
// covers, and not at all below where the ground is sure to. Needs a current GL
// context.
class SkyPass {
 public:
  SkyPass();
  ~SkyPass();
  SkyPass(const SkyPass&) = delete;
  SkyPass& operator=(const SkyPass&) = delete;

  // Only above `lowest` on the far plane (lowest_sky).
  void draw(const glm::mat4& view_projection, const SceneLight& light, float lowest);

 private:
  GLuint program_ = 0;
  GLint to_world_ = -1;
  GLint horizon_ = -1;
  GLint zenith_ = -1;
  GLint lowest_ = -1;
  GLuint vao_ = 0;
};

}  // namespace curb
