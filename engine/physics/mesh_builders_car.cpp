#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/fault.h"
#include "engine/physics/mesh_builder_parts.h"
#include "engine/physics/mesh_builders.h"

namespace curb {
namespace {

using namespace mesh_parts;

float smoothstep(float from, float to, float x) {
  const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Cells along a side of `length`, for a grid of about `cell` units.
int cells(float length, float cell) {
  return std::max(1, static_cast<int>(std::lround(length / cell)));
}

// Shapes a point of the box of half extents `h` into the body, never outside
// the box: the collider made of the body keeps the box's reach.
glm::vec3 shaped(glm::vec3 p, glm::vec3 h) {
  const glm::vec3 a = p / h;
  const float top = (a.y + 1) * 0.5f;
  const float nose = smoothstep(0.45f, 1, a.z);
  const float tail = smoothstep(0.6f, 1, -a.z);
  const float ends = smoothstep(0.7f, 1, std::abs(a.z));
  p.y -= 2 * h.y * (0.3f * nose + 0.14f * tail) * top;
  p.x *= (1 - 0.09f * top * top) * (1 - 0.08f * ends);
  p.z *= 1 - 0.05f * top * top;
  return p;
}

// Each vertex takes the mean facing of the triangles around it; the faces keep
// their own vertices, so the body's edges stay sharp.
void smooth_normals(MeshData& mesh) {
  std::fill(mesh.normals.begin(), mesh.normals.end(), glm::vec3(0));
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const std::uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
    const glm::vec3 n =
        glm::cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
    for (const std::uint32_t i : {a, b, c}) mesh.normals[i] += n;
  }
  for (glm::vec3& n : mesh.normals) {
    const float length = glm::length(n);
    if (length > 0) n /= length;
  }
}

}  // namespace

MeshData car_body_mesh(glm::vec3 size, int subdivisions) {
  if (subdivisions < 1) {
    throw Fault("car body subdivisions must be at least 1, not " + std::to_string(subdivisions));
  }
  const glm::vec3 h = size * 0.5f;
  const float cell = size.z / static_cast<float>(subdivisions);
  const int nx = cells(size.x, cell), ny = cells(size.y, cell), nz = subdivisions;
  struct Face {
    glm::vec3 normal, u, v;
    int nu, nv;
  };
  // u × v is the outward normal of each face.
  const Face faces[] = {
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}, nz, ny}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}, nz, ny},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}, nx, nz}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}, nx, nz},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, nx, ny},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, nx, ny},
  };
  MeshData mesh;
  for (const Face& f : faces) add_grid(mesh, f.normal * h, f.u * h, f.v * h, f.nu, f.nv);
  for (glm::vec3& p : mesh.vertices) p = shaped(p, h);
  smooth_normals(mesh);
  return mesh;
}

}  // namespace curb
