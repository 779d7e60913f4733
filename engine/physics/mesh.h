#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/physics/mesh_data.h"

namespace curb {

// The built meshes a scene file can ask for by name.
enum class MeshShape { None, Box, Cylinder, Sphere, Plane, CarBody, Marker, Chequer };

// An object's own mesh: the vertex positions, normals and triangles, and their
// bounds. A built shape is shared with every mesh of the same measures
// (mesh_cache.h) until one changes its own, which copies it first: changing it
// never changes another object's mesh.
class Mesh : public Component {
 public:
  static constexpr const char* kTypeName = "Mesh";

  // A built shape and its measures, from scene data. The mesh is built from
  // them when first read, unless code gave it data before.
  MeshShape shape = MeshShape::None;
  glm::vec3 size{1};  // box; a plane uses x and z
  int subdivisions = 1;
  float radius = 0.5f;
  float height = 1;
  int segments = 16;
  int rings = 8;
  // Where the built shape's middle sits in the object's space: a torso above
  // the hips it hangs from.
  glm::vec3 center{0};
  // What the window paints it with; the physics never reads it.
  glm::vec4 color{0.80f, 0.66f, 0.46f, 1};

  const MeshData& data() const;
  // Replaces the whole mesh and recomputes the bounds; a Fault for bad indices.
  void set_data(MeshData data);
  // The same with a mesh shared with others, from built_mesh().
  void set_shared_data(std::shared_ptr<const MeshData> data);
  // What the data is held in: the same for meshes that share it, so a copy made
  // of it elsewhere (the window's on the graphics card) serves them all.
  const std::shared_ptr<const MeshData>& shared_data() const;

  const std::vector<glm::vec3>& vertices() const { return data().vertices; }
  const std::vector<glm::vec3>& normals() const { return data().normals; }
  const std::vector<std::uint32_t>& indices() const { return data().indices; }
  // Moves the vertices; the triangles stay, so the count must stay too (a Fault
  // otherwise). The bounds keep their old value until recalculate_bounds().
  void set_vertices(std::vector<glm::vec3> vertices);

  const Bounds& bounds() const;
  void recalculate_bounds();
  // Counts the changes to the vertices or the whole mesh, so a copy made of
  // them elsewhere (the window's on the graphics card) knows when to renew.
  std::uint64_t revision() const { return revision_; }

 private:
  void build_if_asked() const;

  // Built on first read: scene fields are all set by then, whatever the order
  // the object's components come to life in.
  mutable std::shared_ptr<const MeshData> data_;
  mutable Bounds bounds_;
  mutable bool built_ = false;
  std::uint64_t revision_ = 0;
};

// How many vertices the mesh's built shape has, counted from its measures without building it;
// in doubles, so that no measure overflows the count.
double built_vertex_count(const Mesh& mesh);

}  // namespace curb
