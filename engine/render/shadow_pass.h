#pragma once

#include <array>
#include <vector>

#include <GL/gl.h>

#include <glm/glm.hpp>

#include "engine/render/draw_list.h"

namespace curb {

struct SceneLight;

// A soft shadow on the ground: a rounded patch with these corners, in turn.
struct ShadowPatch {
  std::array<glm::vec3, 4> corners;
};

// The shadows of what stands on the ground: cars, people, props. A thing is
// an object with every mesh drawn at or below it, reached from each mesh by
// parents that have a mesh or a RigidBody (a car's wheels, a man's limbs). Its shadow covers its
// footprint turned with its heading, at its lowest point, pushed away from the
// sun by half its height. What is wider than a car is long (a building, a
// road) or hangs well above the ground (a lamp's head, a sign) casts none.
std::vector<ShadowPatch> shadow_patches(const std::vector<DrawItem>& items,
                                        const SceneLight& light);

// Draws the patches into a frame the scene pass has drawn, darkening what is
// there: after the ground, with its depth, so what stands in front of a shadow
// hides it. Needs a current GL context.
class ShadowPass {
 public:
  ShadowPass();
  ~ShadowPass();
  ShadowPass(const ShadowPass&) = delete;
  ShadowPass& operator=(const ShadowPass&) = delete;

  void draw(const std::vector<ShadowPatch>& patches, const glm::mat4& view_projection,
            glm::vec3 eye, const SceneLight& light);

 private:
  struct Vertex {
    glm::vec3 position;
    glm::vec2 corner;  // -1 or 1 each way: where in its patch
  };

  GLuint program_ = 0;
  GLint view_projection_ = -1;
  GLint eye_ = -1;
  GLint fog_ = -1;
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  std::vector<Vertex> batch_;
};

}  // namespace curb
