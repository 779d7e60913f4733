#pragma once

#include <memory>

#include "engine/physics/collider.h"
#include "engine/physics/mesh_data.h"

namespace curb {

// The shape of the object's Mesh as it was when this collider entered the world
// or was last rebuilt. On a rigid body it is the mesh's convex hull (Bullet
// moves no hollow meshes), simplified for a mesh of many vertices (see
// hull_points.h); static, it is the mesh's exact triangles.
class MeshCollider : public Collider {
 public:
  static constexpr const char* kTypeName = "MeshCollider";

  // Takes the object's current mesh again.
  void rebuild();

  ColliderShape make_shape(glm::vec3 scale, bool on_body) const override;
  // The mesh changes only through rebuild().
  glm::vec4 measures() const override { return glm::vec4(0); }
  void on_shown() override;

 private:
  void take_mesh();

  std::shared_ptr<const MeshData> mesh_;
};

}  // namespace curb
