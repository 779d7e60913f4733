#pragma once

#include <unordered_map>
#include <vector>

#include <GL/gl.h>

#include <glm/glm.hpp>

#include "engine/core/ref.h"
#include "engine/render/frustum.h"
#include "engine/render/scene_batch.h"
#include "engine/render/shadow_pass.h"
#include "engine/render/sky_pass.h"

namespace curb {

class Mesh;
class Runtime;

// The 3D part of a frame: the ground grid and every drawn item in the daylight of
// scene_light.h, the shadows of what stands on the ground, and the sky where
// nothing else is, seen through the scene's view. Needs a current GL context. Each mesh is
// kept on the graphics card in its own space and drawn with its object's transform, only when
// the camera can see it.
class ScenePass {
 public:
  ScenePass();
  ~ScenePass();
  ScenePass(const ScenePass&) = delete;
  ScenePass& operator=(const ScenePass&) = delete;

  void draw(const Runtime& runtime, glm::ivec2 screen);

 private:
  struct GpuMesh {
    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;
    Ref<const Mesh> mesh;
    std::uint64_t revision = 0;
    glm::vec4 color{0};
    GLuint vao = 0;
    GLuint vbo = 0;
    GLsizei count = 0;
    Sphere bounds;
  };

  void draw_meshes(const std::vector<DrawItem>& items, const glm::mat4& view_projection,
                   glm::vec3 eye);
  void draw_ground(glm::vec3 eye);
  const GpuMesh& on_card(const DrawItem& item);
  // Meshes whose component is gone leave the card.
  void forget_dead_meshes();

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
  GLuint grid_vao_ = 0;
  GLuint grid_vbo_ = 0;
  GLsizei plane_count_ = 0;
  GLsizei line_count_ = 0;
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::vector<SceneVertex> batch_;
  ShadowPass shadows_;
  SkyPass sky_pass_;
};

}  // namespace curb
