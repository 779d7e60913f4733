#include "engine/render/scene_pass.h"

#include <cmath>
#include <cstddef>

#include <GL/glext.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/physics/mesh.h"
#include "engine/render/draw_order.h"
#include "engine/render/gl_program.h"
#include "engine/render/scene_light.h"
#include "engine/render/scene_view.h"

namespace curb {
namespace {

// Lit by the ambient and the sun from both sides (meshes come with either
// winding), once a vertex: the window draws on software renderers too, where
// every step a pixel takes counts. Far away everything fades into the haze,
// which also hides the grid's crowded lines at the horizon and the city's
// edge; that is worked out a pixel, since a long road seen from one end would
// fade whole between its far corners.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
uniform mat4 u_view_projection;
uniform mat4 u_model;
uniform mat3 u_normal;
uniform bool u_lit;
uniform vec3 u_to_sun;
uniform vec3 u_sun;
uniform vec3 u_ambient;
uniform vec4 u_color;
out vec3 v_position;
out vec4 v_color;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  gl_Position = u_view_projection * world;
  v_position = world.xyz;
  vec3 light = vec3(1.0);
  if (u_lit) light = u_ambient + u_sun * abs(dot(normalize(u_normal * a_normal), u_to_sun));
  v_color = vec4(a_color.rgb * u_color.rgb * light, a_color.a * u_color.a);
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec3 v_position;
in vec4 v_color;
uniform vec3 u_eye;
uniform vec3 u_sky;
uniform vec2 u_fog;
out vec4 frag_color;
void main() {
  float fog = smoothstep(u_fog.x, u_fog.y, distance(v_position, u_eye));
  frag_color = vec4(mix(v_color.rgb, u_sky, fog), v_color.a);
}
)";

// The ground reaches past where the haze is whole, all round the eye.
constexpr int kGridHalfSize = 80;

// Where the ground is centred, in x and z: under the eye, on whole metres.
glm::vec2 ground_centre(glm::vec3 eye) {
  return {std::floor(eye.x), std::floor(eye.z)};
}

glm::mat3 normal_matrix(const glm::mat4& model) {
  const glm::mat3 m(model);
  if (glm::determinant(m) == 0) return glm::mat3(1);
  return glm::transpose(glm::inverse(m));
}

}  // namespace

ScenePass::ScenePass() {
  program_ = link_program(kVertexShader, kFragmentShader);
  view_projection_ = glGetUniformLocation(program_, "u_view_projection");
  lit_ = glGetUniformLocation(program_, "u_lit");
  eye_ = glGetUniformLocation(program_, "u_eye");
  sky_ = glGetUniformLocation(program_, "u_sky");
  fog_ = glGetUniformLocation(program_, "u_fog");
  to_sun_ = glGetUniformLocation(program_, "u_to_sun");
  sun_ = glGetUniformLocation(program_, "u_sun");
  ambient_ = glGetUniformLocation(program_, "u_ambient");
  model_ = glGetUniformLocation(program_, "u_model");
  normal_ = glGetUniformLocation(program_, "u_normal");
  color_ = glGetUniformLocation(program_, "u_color");

  std::vector<SceneVertex> grid = ground_plane(kGridHalfSize);
  plane_count_ = static_cast<GLsizei>(grid.size());
  const std::vector<SceneVertex> lines = ground_grid(kGridHalfSize);
  grid.insert(grid.end(), lines.begin(), lines.end());
  line_count_ = static_cast<GLsizei>(lines.size());
  glGenVertexArrays(1, &grid_vao_);
  glGenBuffers(1, &grid_vbo_);
  glBindVertexArray(grid_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, grid_vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.size() * sizeof(SceneVertex)),
               grid.data(), GL_STATIC_DRAW);
  describe_vertices();
  glBindVertexArray(0);
}

ScenePass::~ScenePass() {
  glDeleteBuffers(1, &grid_vbo_);
  glDeleteVertexArrays(1, &grid_vao_);
  glDeleteProgram(program_);
}

void ScenePass::draw(const Runtime& runtime, glm::ivec2 screen) {
  glViewport(0, 0, screen.x, screen.y);
  const SceneLight& light = kDaylight;
  glClearColor(light.horizon.r, light.horizon.g, light.horizon.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const float aspect = static_cast<float>(screen.x) / static_cast<float>(screen.y);
  const SceneView v = scene_view(runtime, aspect);
  const glm::mat4 view_projection = v.projection * v.view;

  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glUseProgram(program_);
  glUniformMatrix4fv(view_projection_, 1, GL_FALSE, glm::value_ptr(view_projection));
  const glm::vec3 eye = glm::vec3(glm::inverse(v.view)[3]);
  glUniform3fv(eye_, 1, glm::value_ptr(eye));
  glUniform3fv(sky_, 1, glm::value_ptr(light.horizon));
  glUniform2f(fog_, light.fog_start, light.fog_end);
  glUniform3fv(to_sun_, 1, glm::value_ptr(light.to_sun));
  glUniform3fv(sun_, 1, glm::value_ptr(light.sun));
  glUniform3fv(ambient_, 1, glm::value_ptr(light.ambient));
  const std::vector<DrawItem> items = collect_draw_items(runtime);
  if (!draw_meshes(items, view_projection, eye)) draw_ground(eye);
  card_.forget_unheld();
  shadows_.draw(shadow_patches(items, light), view_projection, eye, light);
  // The ground goes with the eye a whole metre at a time: it reaches one less.
  sky_pass_.draw(view_projection, light, lowest_sky(view_projection, eye, kGridHalfSize - 1));
  glBindVertexArray(0);
  glUseProgram(0);
  glDisable(GL_DEPTH_TEST);
}

// In the order that shades the fewest hidden pixels (draw_order.h): the
// window draws on software renderers too, where a pixel shaded and then
// covered is as dear as one seen. Whether they hide the whole ground, a city's
// own ground slab under its streets: its lines are then not drawn at all.
bool ScenePass::draw_meshes(const std::vector<DrawItem>& items, const glm::mat4& view_projection,
                            glm::vec3 eye) {
  std::vector<const DrawItem*> drawn;
  std::vector<const CardMesh*> meshes;
  std::vector<Placement> placements;
  for (const DrawItem& item : items) {
    const CardMesh& mesh = card_.on_card(item);
    if (mesh.count == 0) continue;
    drawn.push_back(&item);
    meshes.push_back(&mesh);
    placements.push_back(Placement{item.model, &mesh.extent});
  }
  glUniform1i(lit_, 1);
  for (const OpaqueDraw& d : opaque_draws(placements, view_projection, eye, kDaylight.fog_end)) {
    const DrawItem& item = *drawn[d.placement];
    glUniformMatrix4fv(model_, 1, GL_FALSE, glm::value_ptr(item.model));
    const glm::mat3 normals = normal_matrix(item.model);
    glUniformMatrix3fv(normal_, 1, GL_FALSE, glm::value_ptr(normals));
    glUniform4fv(color_, 1, glm::value_ptr(item.color));
    if (d.skip_inside) {
      glEnable(GL_CULL_FACE);
      glFrontFace(d.outside_clockwise ? GL_CW : GL_CCW);
    } else {
      glDisable(GL_CULL_FACE);
    }
    glBindVertexArray(meshes[d.placement]->vao);
    glDrawArrays(GL_TRIANGLES, 0, meshes[d.placement]->count);
  }
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  return ground_hidden(placements, eye, ground_centre(eye), kGridHalfSize);
}

// After the meshes, so the ground they stand on is not shaded under them.
// It goes with the eye, whole metres at a time so its lines stay on the
// world's metres: however far one drives, its edge stays in the haze.
void ScenePass::draw_ground(glm::vec3 eye) {
  const glm::vec2 centre = ground_centre(eye);
  const glm::mat4 under_eye = glm::translate(glm::mat4(1), glm::vec3(centre.x, 0, centre.y));
  const glm::mat3 identity3(1);
  glUniformMatrix4fv(model_, 1, GL_FALSE, glm::value_ptr(under_eye));
  glUniformMatrix3fv(normal_, 1, GL_FALSE, glm::value_ptr(identity3));
  glUniform1i(lit_, 0);
  glUniform4f(color_, 1, 1, 1, 1);
  glBindVertexArray(grid_vao_);
  // The plane is pushed back a little in depth so the lines on it and the
  // meshes lying on it always win.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1, 1);
  glDrawArrays(GL_TRIANGLES, 0, plane_count_);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDrawArrays(GL_LINES, plane_count_, line_count_);
}

}  // namespace curb
