/*
 * Builds a mesh component's geometry when something first reads it, and keeps the bounds beside
 * it. Reads of the data or the bounds pass through build_if_asked(), which runs the builder for
 * the shape, shifts the result by the centre and sets the built flag. Data given by code sets the
 * same flag, so from then on the shape fields have no effect. Replacing data raises the revision;
 * the first build does not.
 */
#include "engine/physics/mesh.h"

#include <string>

#include "engine/core/fault.h"
#include "engine/physics/mesh_builders.h"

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

MeshData build(const Mesh& m) {
  MeshData data = build_shape(m);
  // A shift changes positions only, so the normals stay valid as they are.
  for (glm::vec3& p : data.vertices) p += m.center;
  return data;
}

}  // namespace

void Mesh::build_if_asked() const {
  if (built_) return;
  data_ = build(*this);
  bounds_ = bounds_of(data_.vertices);
  built_ = true;
}

const MeshData& Mesh::data() const {
  build_if_asked();
  return data_;
}

void Mesh::set_data(MeshData data) {
  check_mesh(data);
  data_ = std::move(data);
  bounds_ = bounds_of(data_.vertices);
  built_ = true;
  ++revision_;
}

void Mesh::set_vertices(std::vector<glm::vec3> vertices) {
  // Builds first, so the count is compared with the shape's real vertices and no later build
  // overwrites the new ones.
  build_if_asked();
  if (vertices.size() != data_.vertices.size()) {
    throw Fault("a mesh of " + std::to_string(data_.vertices.size()) + " vertices was given " +
                std::to_string(vertices.size()));
  }
  data_.vertices = std::move(vertices);
  ++revision_;
}

const Bounds& Mesh::bounds() const {
  build_if_asked();
  return bounds_;
}

void Mesh::recalculate_bounds() {
  build_if_asked();
  bounds_ = bounds_of(data_.vertices);
}

}  // namespace curb
