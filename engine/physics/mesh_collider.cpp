#include "engine/physics/mesh_collider.h"

#include "engine/core/runtime.h"
#include "engine/physics/attachment.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/mesh.h"

namespace curb {

void MeshCollider::take_mesh() {
  const Mesh* mesh = object().get<Mesh>();
  if (!mesh) throw Fault("no Mesh on this object to shape the MeshCollider");
  vertices_ = mesh->vertices();
  indices_ = mesh->indices();
  taken_ = true;
}

void MeshCollider::rebuild() {
  take_mesh();
  if (ColliderSlot* slot = PhysicsAccess::slot(*this)) {
    reattach(PhysicsAccess::state(physics(runtime())), *slot);
  }
}

void MeshCollider::on_shown() {
  if (!taken_) take_mesh();
  Collider::on_shown();
}

ColliderShape MeshCollider::make_shape(glm::vec3 scale, bool on_body) const {
  ColliderShape out;
  if (indices_.empty()) {
    // An empty compound: in the world, touching nothing.
    out.shape = std::make_unique<btCompoundShape>();
    return out;
  }
  if (on_body) {
    auto hull = std::make_unique<btConvexHullShape>();
    for (const glm::vec3& v : vertices_) hull->addPoint(to_bt(v * scale), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    out.shape = std::move(hull);
    return out;
  }
  out.triangles = std::make_unique<btTriangleMesh>();
  for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
    out.triangles->addTriangle(to_bt(vertices_[indices_[i]] * scale),
                               to_bt(vertices_[indices_[i + 1]] * scale),
                               to_bt(vertices_[indices_[i + 2]] * scale));
  }
  out.shape = std::make_unique<btBvhTriangleMeshShape>(out.triangles.get(), true);
  return out;
}

}  // namespace curb
