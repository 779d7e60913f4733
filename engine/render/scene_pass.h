#pragma once

#include <vector>

#include <GL/gl.h>

#include <glm/glm.hpp>

#include "engine/render/card_meshes.h"
#include "engine/render/shadow_pass.h"
#include "engine/render/sky_pass.h"

namespace curb {

class Runtime;

// The 3D part of a frame: the ground grid and every drawn item in the daylight of
// scene_light.h, the shadows of what stands on the ground, and the sky where
// nothing else is, seen through the scene's view. Needs a current GL context. Each mesh is
// kept on the graphics card in its own space (CardMeshes) and drawn with its object's transform
// and its own colour, only when the camera can see it.
class ScenePass {
 public:
  ScenePass();
  ~ScenePass();
  ScenePass(const ScenePass&) = delete;
  ScenePass& operator=(const ScenePass&) = delete;

  void draw(const Runtime& runtime, glm::ivec2 screen);

 private:
  bool draw_meshes(const std::vector<DrawItem>& items, const glm::mat4& view_projection,
                   glm::vec3 eye);
  void draw_ground(glm::vec3 eye);

  GLuint program_ = 0;
  GLint view_projection_ = -1;
  GLint lit_ = -1;
  GLint eye_ = -1;
  GLint sky_ = -1;
  GLint fog_ = -1;
  GLint to_sun_ = -1;
  GLint sun_ = -1;
  GLint ambient_ = -1;
  GLint model_ = -1;
  GLint normal_ = -1;
  GLint color_ = -1;
  GLuint grid_vao_ = 0;
  GLuint grid_vbo_ = 0;
  GLsizei plane_count_ = 0;
  GLsizei line_count_ = 0;
  CardMeshes card_;
  ShadowPass shadows_;
  SkyPass sky_pass_;
};

}  // namespace curb
