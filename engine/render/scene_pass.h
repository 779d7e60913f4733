#pragma once

#include <vector>

#include <GL/gl.h>

#include <glm/glm.hpp>

#include "engine/render/scene_batch.h"

namespace curb {

class Runtime;

// The 3D part of a frame, drawn over a cleared sky: the ground grid and every drawn item, lit by
// one light from above, seen through the scene's view. Needs a current GL context.
class ScenePass {
 public:
  ScenePass();
  ~ScenePass();
  ScenePass(const ScenePass&) = delete;
  ScenePass& operator=(const ScenePass&) = delete;

  void draw(const Runtime& runtime, glm::ivec2 screen);

 private:
  GLuint program_ = 0;
  GLint view_projection_ = -1;
  GLint lit_ = -1;
  GLint eye_ = -1;
  GLint sky_ = -1;
  GLuint grid_vao_ = 0;
  GLuint grid_vbo_ = 0;
  GLsizei plane_count_ = 0;
  GLsizei line_count_ = 0;
  GLuint mesh_vao_ = 0;
  GLuint mesh_vbo_ = 0;
  std::vector<SceneVertex> batch_;
};

}  // namespace curb
