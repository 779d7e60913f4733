#include "engine/render/shadow_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_map>

#include <GL/glext.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/scene_object.h"
#include "engine/physics/mesh.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/frustum.h"
#include "engine/render/gl_program.h"
#include "engine/render/scene_light.h"

namespace curb {
namespace {

constexpr float kWidest = 6;      // metres across: wider things cast no shadow
constexpr float kHighest = 1;     // a lowest point above this is off the ground
constexpr float kMargin = 0.12f;  // the soft edge reaches past the footprint
constexpr float kTallest = 2.5f;  // the sun's push stops growing here
constexpr float kFlat = 0.1f;     // lower things lie on the ground
constexpr float kAboveGround = 0.02f;

// The soft edge: dark in the middle, gone at the patch's rim, with rounded
// corners (a superellipse); faded out with the fog like what casts it.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_corner;
uniform mat4 u_view_projection;
out vec3 v_position;
out vec2 v_corner;
void main() {
  gl_Position = u_view_projection * vec4(a_position, 1.0);
  v_position = a_position;
  v_corner = a_corner;
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec3 v_position;
in vec2 v_corner;
uniform vec3 u_eye;
uniform vec2 u_fog;
out vec4 frag_color;
void main() {
  vec2 c = v_corner * v_corner;
  float d = sqrt(sqrt(dot(c * c, vec2(1.0))));
  float fog = smoothstep(u_fog.x, u_fog.y, distance(v_position, u_eye));
  frag_color = vec4(0.0, 0.0, 0.0, 0.5 * (1.0 - smoothstep(0.45, 1.0, d)) * (1.0 - fog));
}
)";

// Markings, floors and the markers' discs lie on the ground: they cast none.
bool lies_flat(const Mesh& mesh) {
  return mesh.shape == MeshShape::Plane || mesh.shape == MeshShape::Chequer ||
         mesh.shape == MeshShape::Marker;
}

// What casts one shadow: the outermost object reached from a mesh's own by
// parents that are parts of one thing, that have a mesh or a body of their own
// (a car's wheels its car, a man's hands, hat and legs the man).
const SceneObject& caster(const SceneObject& o) {
  const SceneObject* at = &o;
  while (const SceneObject* up = at->parent()) {
    if (!up->get<Mesh>() && !up->get<RigidBody>()) break;
    at = up;
  }
  return *at;
}

// The body's heading on the ground: its forward, or where its forward points
// straight up or down (a person lying on his back), its right.
glm::mat4 heading(const glm::mat4& model) {
  glm::vec3 forward(model[2]);
  forward.y = 0;
  if (glm::length(forward) < 1e-3f) {
    const glm::vec3 right(model[0]);
    forward = glm::vec3(-right.z, 0, right.x);
  }
  if (glm::length(forward) < 1e-3f) forward = {0, 0, 1};
  forward = glm::normalize(forward);
  const glm::vec3 right(forward.z, 0, -forward.x);
  glm::mat4 frame(1);
  frame[0] = glm::vec4(right, 0);
  frame[2] = glm::vec4(forward, 0);
  frame[3] = glm::vec4(glm::vec3(model[3]), 1);
  return frame;
}

struct Footprint {
  glm::mat4 frame{1};  // the caster's heading, at its place
  glm::vec3 low{1e30f};
  glm::vec3 high{-1e30f};  // in the frame
};

void take_in(Footprint& f, const DrawItem& item) {
  const Bounds& b = item.mesh->bounds();
  const glm::mat4 to_frame = glm::inverse(f.frame) * item.model;
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 p(to_frame * glm::vec4(box_corner(b.min, b.max, i), 1));
    f.low = glm::min(f.low, p);
    f.high = glm::max(f.high, p);
  }
}

}  // namespace

std::vector<ShadowPatch> shadow_patches(const std::vector<DrawItem>& items,
                                        const SceneLight& light) {
  std::unordered_map<const SceneObject*, Footprint> casters;
  std::vector<const SceneObject*> order;  // as drawn, so the patches come the same every frame
  for (const DrawItem& item : items) {
    if (!item.mesh || lies_flat(*item.mesh)) continue;
    const SceneObject& who = caster(item.mesh->object());
    auto [it, added] = casters.try_emplace(&who);
    if (added) {
      it->second.frame = heading(who.local_to_world());
      order.push_back(&who);
    }
    take_in(it->second, item);
  }
  std::vector<ShadowPatch> patches;
  const glm::vec2 away = -glm::vec2(light.to_sun.x, light.to_sun.z) / light.to_sun.y;
  for (const SceneObject* who : order) {
    const Footprint& f = casters.at(who);
    const glm::vec3 size = f.high - f.low;
    const float ground = f.frame[3].y + f.low.y;
    if (size.x > kWidest || size.z > kWidest || size.y < kFlat || ground > kHighest) continue;
    const glm::vec2 push = away * std::min(size.y, kTallest) * 0.5f;
    ShadowPatch patch;
    const glm::vec2 corners[4] = {
        {f.low.x, f.low.z}, {f.high.x, f.low.z}, {f.high.x, f.high.z}, {f.low.x, f.high.z}};
    const glm::vec2 middle = (glm::vec2(f.low.x, f.low.z) + glm::vec2(f.high.x, f.high.z)) * 0.5f;
    for (int i = 0; i < 4; ++i) {
      const glm::vec2 out = corners[i] + glm::sign(corners[i] - middle) * kMargin;
      glm::vec3 world(f.frame * glm::vec4(out.x, 0, out.y, 1));
      world.x += push.x;
      world.z += push.y;
      world.y = ground + kAboveGround;
      patch.corners[i] = world;
    }
    patches.push_back(patch);
  }
  return patches;
}

ShadowPass::ShadowPass() {
  program_ = link_program(kVertexShader, kFragmentShader);
  view_projection_ = glGetUniformLocation(program_, "u_view_projection");
  eye_ = glGetUniformLocation(program_, "u_eye");
  fog_ = glGetUniformLocation(program_, "u_fog");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  // GL takes an offset into the bound buffer dressed as a pointer.
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(  // NOLINT(performance-no-int-to-ptr)
                            offsetof(Vertex, corner)));
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glBindVertexArray(0);
}

ShadowPass::~ShadowPass() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteProgram(program_);
}

void ShadowPass::draw(const std::vector<ShadowPatch>& patches, const glm::mat4& view_projection,
                      glm::vec3 eye, const SceneLight& light) {
  static constexpr glm::vec2 kCorner[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  static constexpr int kTriangles[6] = {0, 1, 2, 0, 2, 3};
  // What the haze has swallowed or the camera cannot see costs no pixels.
  const Frustum view(view_projection);
  batch_.clear();
  for (const ShadowPatch& p : patches) {
    const glm::vec3 middle = (p.corners[0] + p.corners[2]) * 0.5f;
    const float reach = glm::distance(p.corners[0], p.corners[2]) * 0.5f;
    if (glm::distance(middle, eye) - reach > light.fog_end) continue;
    if (!view.sees(middle, reach)) continue;
    for (int i : kTriangles) batch_.push_back(Vertex{p.corners[i], kCorner[i]});
  }
  if (batch_.empty()) return;
  glUseProgram(program_);
  glUniformMatrix4fv(view_projection_, 1, GL_FALSE, glm::value_ptr(view_projection));
  glUniform3fv(eye_, 1, glm::value_ptr(eye));
  glUniform2f(fog_, light.fog_start, light.fog_end);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(Vertex)),
               batch_.data(), GL_STREAM_DRAW);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace curb
