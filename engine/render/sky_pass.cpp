#include "engine/render/sky_pass.h"

#include <limits>

#include <GL/glext.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/frustum.h"
#include "engine/render/gl_program.h"
#include "engine/render/scene_light.h"

namespace curb {
namespace {

// One triangle over the whole screen, made from the vertex's number alone.
// The way a pixel looks is the view's far point less its near one; both are
// linear in the screen before their division, so they are carried across the
// triangle as they are and divided a pixel. The triangle is cut where its far
// point lies below u_lowest: what is linear in the world before the division
// is linear on the screen too, and the far point's w keeps its sign across
// the far plane.
const char* kVertexShader = R"(#version 330 core
uniform mat4 u_to_world;
uniform float u_lowest;
noperspective out vec4 v_near;
noperspective out vec4 v_far;
out float gl_ClipDistance[1];
void main() {
  vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  v_near = u_to_world * vec4(p, -1.0, 1.0);
  v_far = u_to_world * vec4(p, 1.0, 1.0);
  gl_ClipDistance[0] = (v_far.y - u_lowest * v_far.w) * sign(v_far.w);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kFragmentShader = R"(#version 330 core
noperspective in vec4 v_near;
noperspective in vec4 v_far;
uniform vec3 u_horizon;
uniform vec3 u_zenith;
out vec4 frag_color;
void main() {
  vec3 look = normalize(v_far.xyz / v_far.w - v_near.xyz / v_near.w);
  frag_color = vec4(mix(u_horizon, u_zenith, smoothstep(0.0, 0.6, look.y)), 1.0);
}
)";

}  // namespace

float lowest_sky(const glm::mat4& view_projection, glm::vec3 eye, float reach) {
  if (eye.y <= 0) return std::numeric_limits<float>::lowest();
  // No far point on the screen lies farther across the ground than the far
  // plane's corners.
  const float farthest = corner_reach(view_projection, eye, 1);
  return eye.y - eye.y / reach * farthest;
}

SkyPass::SkyPass() {
  program_ = link_program(kVertexShader, kFragmentShader);
  to_world_ = glGetUniformLocation(program_, "u_to_world");
  horizon_ = glGetUniformLocation(program_, "u_horizon");
  zenith_ = glGetUniformLocation(program_, "u_zenith");
  lowest_ = glGetUniformLocation(program_, "u_lowest");
  glGenVertexArrays(1, &vao_);
}

SkyPass::~SkyPass() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteProgram(program_);
}

void SkyPass::draw(const glm::mat4& view_projection, const SceneLight& light, float lowest) {
  const glm::mat4 to_world = glm::inverse(view_projection);
  glUseProgram(program_);
  glUniformMatrix4fv(to_world_, 1, GL_FALSE, glm::value_ptr(to_world));
  glUniform3fv(horizon_, 1, glm::value_ptr(light.horizon));
  glUniform3fv(zenith_, 1, glm::value_ptr(light.zenith));
  const bool cut = lowest > std::numeric_limits<float>::lowest();
  glUniform1f(lowest_, cut ? lowest : 0);
  if (cut) glEnable(GL_CLIP_DISTANCE0);
  glBindVertexArray(vao_);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glDisable(GL_CLIP_DISTANCE0);
  glBindVertexArray(0);
}

}  // namespace curb
