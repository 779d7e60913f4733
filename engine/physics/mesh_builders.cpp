/*
 * Turns measures into vertices, normals and triangles for boxes, planes, cylinders and spheres
 * centred on the origin. Each builder checks its counts first, because they become divisors and
 * loop limits, then adds vertices and the triangles that refer to them by index. Flat shapes are
 * put together from add_grid(), while round ones place their points with around() and
 * step_angle(). Triangles are wound counter-clockwise seen from outside throughout.
 */
#include "engine/physics/mesh_builders.h"

#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "engine/core/fault.h"
#include "engine/physics/mesh_builder_parts.h"

namespace curb {

void mesh_parts::add_grid(MeshData& mesh, glm::vec3 centre, glm::vec3 u, glm::vec3 v, int nu,
                          int nv) {
  // The facing follows from the order of u and v: swapping them or negating one turns the grid
  // over. They must be neither zero nor parallel, or there is no direction to normalize.
  const glm::vec3 normal = glm::normalize(glm::cross(u, v));
  // Indices count from what the mesh already holds, so grids can be added one after another to the
  // same mesh.
  const std::uint32_t first = next_index(mesh);
  for (int j = 0; j <= nv; ++j) {
    for (int i = 0; i <= nu; ++i) {
      // Maps 0 .. nu to -1 .. 1, so the outer vertices land on the rectangle's edges: nu = 2 gives
      // -1, 0 and 1.
      const float s = 2.0f * static_cast<float>(i) / static_cast<float>(nu) - 1.0f;
      const float t = 2.0f * static_cast<float>(j) / static_cast<float>(nv) - 1.0f;
      add_vertex(mesh, centre + u * s + v * t, normal);
    }
  }
  const auto at = [&](int i, int j) {
    // A row holds nu + 1 vertices, one more than its quads: with nu = 2, at(1, 1) is first + 4.
    return first + static_cast<std::uint32_t>(j * (nu + 1) + i);
  };
  for (int j = 0; j < nv; ++j) {
    for (int i = 0; i < nu; ++i) {
      // Both triangles of a quad share the diagonal from (i, j) to (i + 1, j + 1) and turn from u
      // towards v, which makes them face along the normal.
      add_triangle(mesh, at(i, j), at(i + 1, j), at(i + 1, j + 1));
      add_triangle(mesh, at(i, j), at(i + 1, j + 1), at(i, j + 1));
    }
  }
}

namespace {

using namespace mesh_parts;

void require(bool ok, const char* what, int value) {
  if (!ok) throw Fault(std::string(what) + ", not " + std::to_string(value));
}

glm::vec3 around(float angle) {
  return {std::cos(angle), 0, std::sin(angle)};
}

float step_angle(int i, int segments) {
  return glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
}

}  // namespace

MeshData box_mesh(glm::vec3 size, int subdivisions) {
  require(subdivisions >= 1, "box subdivisions must be at least 1", subdivisions);
  const glm::vec3 h = size * 0.5f;
  struct Face {
    glm::vec3 normal, u, v;
  };
  // u × v is the outward normal of each face.
  const Face faces[] = {
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
  };
  MeshData mesh;
  // Multiplying by h picks the half extent of each axis: for size (2, 4, 6) the top face gets
  // centre (0, 2, 0), u (1, 0, 0) and v (0, 0, -3).
  for (const Face& f : faces)
    add_grid(mesh, f.normal * h, f.u * h, f.v * h, subdivisions, subdivisions);
  return mesh;
}

MeshData plane_mesh(glm::vec2 size, int subdivisions) {
  require(subdivisions >= 1, "plane subdivisions must be at least 1", subdivisions);
  MeshData mesh;
  // The minus on z makes u × v point up; with a plus the plane would face down.
  add_grid(mesh, glm::vec3(0), {size.x * 0.5f, 0, 0}, {0, 0, -size.y * 0.5f}, subdivisions,
           subdivisions);
  return mesh;
}

MeshData cylinder_mesh(float radius, float height, int segments) {
  require(segments >= 3, "cylinder segments must be at least 3", segments);
  MeshData mesh;
  const float top = height * 0.5f;
  const auto n = static_cast<std::uint32_t>(segments);
  // Side vertices go in pairs, the lower at 2i and the upper at 2i + 1, which the index sums below
  // rely on.
  for (int i = 0; i < segments; ++i) {
    const glm::vec3 out = around(step_angle(i, segments));
    add_vertex(mesh, out * radius - glm::vec3(0, top, 0), out);
    add_vertex(mesh, out * radius + glm::vec3(0, top, 0), out);
  }
  for (std::uint32_t i = 0; i < n; ++i) {
    // The modulo closes the side: with 16 segments, 15 is followed by 0.
    const std::uint32_t next = (i + 1) % n;
    add_triangle(mesh, 2 * i, 2 * i + 1, 2 * next + 1);
    add_triangle(mesh, 2 * i, 2 * next + 1, 2 * next);
  }
  for (const float y : {top, -top}) {
    const glm::vec3 normal(0, y > 0 ? 1 : -1, 0);
    const std::uint32_t centre = next_index(mesh);
    add_vertex(mesh, {0, y, 0}, normal);
    for (int i = 0; i < segments; ++i) {
      // The rim is added again for each cap, because these vertices need a vertical normal and the
      // side's point outwards.
      add_vertex(mesh, around(step_angle(i, segments)) * radius + glm::vec3(0, y, 0), normal);
    }
    for (std::uint32_t i = 0; i < n; ++i) {
      const std::uint32_t a = centre + 1 + i;
      const std::uint32_t b = centre + 1 + (i + 1) % n;
      // Growing angles run clockwise seen from above, so the top cap takes its rim in reverse
      // order and the bottom cap does not.
      if (y > 0) {
        add_triangle(mesh, centre, b, a);
      } else {
        add_triangle(mesh, centre, a, b);
      }
    }
  }
  return mesh;
}

MeshData sphere_mesh(float radius, int segments, int rings) {
  require(segments >= 3, "sphere segments must be at least 3", segments);
  require(rings >= 2, "sphere rings must be at least 2", rings);
  MeshData mesh;
  const auto n = static_cast<std::uint32_t>(segments);
  add_vertex(mesh, {0, radius, 0}, {0, 1, 0});
  // The poles, k = 0 and k = rings, are single vertices outside this loop: 8 rings of 16 segments
  // make 1 + 7 * 16 + 1 = 114 vertices.
  for (int k = 1; k < rings; ++k) {
    const float polar = glm::pi<float>() * static_cast<float>(k) / static_cast<float>(rings);
    for (int i = 0; i < segments; ++i) {
      const glm::vec3 out =
          around(step_angle(i, segments)) * std::sin(polar) + glm::vec3(0, std::cos(polar), 0);
      add_vertex(mesh, out * radius, out);
    }
  }
  const std::uint32_t bottom = next_index(mesh);
  add_vertex(mesh, {0, -radius, 0}, {0, -1, 0});

  // Ring k of the bands (1 .. rings-1), vertex i around; the poles stand alone.
  const auto ring = [&](int k, std::uint32_t i) { return 1 + (k - 1) * n + i % n; };
  for (std::uint32_t i = 0; i < n; ++i) {
    add_triangle(mesh, ring(1, i), 0, ring(1, i + 1));
    // With two rings this loop does not run: the fans from both poles meet at the one ring between
    // them.
    for (int k = 1; k + 1 < rings; ++k) {
      // Upper ring k, lower ring k + 1.
      add_triangle(mesh, ring(k + 1, i), ring(k, i), ring(k, i + 1));
      add_triangle(mesh, ring(k + 1, i), ring(k, i + 1), ring(k + 1, i + 1));
    }
    add_triangle(mesh, bottom, ring(rings - 1, i), ring(rings - 1, i + 1));
  }
  return mesh;
}

}  // namespace curb
