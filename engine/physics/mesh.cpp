/*
 * Turns an object's shape and measures into vertex data on first read, and holds that data with
 * its bounds. Reads go through build_if_asked(), which makes a recipe of the measures and asks the
 * shared cache for it, so meshes of equal measures hold one MeshData. Held data is never edited in
 * place: a setter swaps in another MeshData and raises the revision. The vertex count is worked
 * out apart, from the measures alone, so its formulas must stay in step with the builders.
 */
#include "engine/physics/mesh.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/fault.h"
#include "engine/physics/mesh_builders.h"
#include "engine/physics/mesh_cache.h"

namespace curb {
namespace {

MeshData build_shape(const Mesh& m) {
  switch (m.shape) {
    case MeshShape::None:
      return {};
    case MeshShape::Box:
      return box_mesh(m.size, m.subdivisions);
    case MeshShape::Cylinder:
      return cylinder_mesh(m.radius, m.height, m.segments);
    case MeshShape::Sphere:
      return sphere_mesh(m.radius, m.segments, m.rings);
    case MeshShape::Plane:
      return plane_mesh({m.size.x, m.size.z}, m.subdivisions);
    case MeshShape::CarBody:
      return car_body_mesh(m.size, m.subdivisions);
    case MeshShape::Marker:
      return marker_mesh(m.radius, m.height, m.segments);
    case MeshShape::Chequer:
      return chequer_mesh({m.size.x, m.size.z}, m.subdivisions);
  }
  throw Fault("unknown mesh shape");
}

// Vertices of a grid of nu × nv quads, as mesh_parts::add_grid makes it.
double grid(double nu, double nv) {
  return (nu + 1) * (nv + 1);
}

// As the builders count cells along a side: about `cell` long, at least one. In doubles, so
// that a measure too large for an int counts too many instead of wrapping.
double cells(double length, double cell) {
  return std::max(1.0, std::round(length / cell));
}

MeshData build(const Mesh& m) {
  MeshData data = build_shape(m);
  for (glm::vec3& p : data.vertices) p += m.center;
  return data;
}

// Every field that build() reads must go in here, or two different meshes would share one cache
// entry. Fields a shape ignores count too: boxes that differ only in radius are built apart.
MeshRecipe recipe(const Mesh& m) {
  MeshRecipe r(static_cast<int>(m.shape));
  r.add(m.size).add(m.subdivisions).add(m.radius).add(m.height).add(m.segments).add(m.rings);
  return std::move(r.add(m.center));
}

}  // namespace

double built_vertex_count(const Mesh& m) {
  const double s = m.subdivisions, segments = m.segments, rings = m.rings;
  const glm::dvec3 size = m.size;
  // Measures a builder refuses make no vertices: the build is a fault instead.
  switch (m.shape) {
    case MeshShape::None:
      return 0;
    case MeshShape::Box:
      return s < 1 ? 0 : 6 * grid(s, s);
    case MeshShape::Plane:
      return s < 1 ? 0 : grid(s, s);
    case MeshShape::Cylinder:
      return segments < 3 ? 0 : 4 * segments + 2;
    case MeshShape::Sphere:
      return segments < 3 || rings < 2 ? 0 : 2 + (rings - 1) * segments;
    case MeshShape::CarBody: {
      if (s < 1) return 0;
      const double cell = size.z / s;
      const double nx = cells(size.x, cell), ny = cells(size.y, cell);
      // Opposite faces match, hence the 2. For size (2, 1, 4) and 8 subdivisions the cell is 0.5,
      // nx 4 and ny 2: 2 * (27 + 45 + 15) = 174.
      return 2 * (grid(s, ny) + grid(nx, s) + grid(nx, ny));
    }
    case MeshShape::Marker:
      return segments < 3 ? 0 : 4 * segments + 2 + 24;
    case MeshShape::Chequer:
      return s < 1 ? 0 : 4 * cells(size.z, size.x / s) * std::ceil(s / 2);
  }
  return 0;
}

// Sets built_ last, so a build that throws is tried again at the next read. Once it is set, later
// changes to the measures have no effect on the data.
void Mesh::build_if_asked() const {
  if (built_) return;
  data_ = built_mesh(recipe(*this), [this] { return build(*this); });
  bounds_ = bounds_of(data_->vertices);
  built_ = true;
}

const MeshData& Mesh::data() const {
  return *shared_data();
}

const std::shared_ptr<const MeshData>& Mesh::shared_data() const {
  build_if_asked();
  return data_;
}

void Mesh::set_data(MeshData data) {
  // Checked before anything is replaced, so a Fault leaves the old mesh in place.
  check_mesh(data);
  set_shared_data(std::make_shared<const MeshData>(std::move(data)));
}

// The pointer must not be null: the bounds are read through it.
void Mesh::set_shared_data(std::shared_ptr<const MeshData> data) {
  data_ = std::move(data);
  bounds_ = bounds_of(data_->vertices);
  built_ = true;
  ++revision_;
}

void Mesh::set_vertices(std::vector<glm::vec3> vertices) {
  build_if_asked();
  if (vertices.size() != data_->vertices.size()) {
    throw Fault("a mesh of " + std::to_string(data_->vertices.size()) + " vertices was given " +
                std::to_string(vertices.size()));
  }
  // The normals are carried over as they were, even where the new positions turn a face.
  data_ = std::make_shared<const MeshData>(
      MeshData{std::move(vertices), data_->normals, data_->indices});
  ++revision_;
}

const Bounds& Mesh::bounds() const {
  build_if_asked();
  return bounds_;
}

void Mesh::recalculate_bounds() {
  build_if_asked();
  bounds_ = bounds_of(data_->vertices);
}

}  // namespace curb
