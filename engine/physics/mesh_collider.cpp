#include "engine/physics/mesh_collider.h"

#include <LinearMath/btConvexHullComputer.h>

#include "engine/core/runtime.h"
#include "engine/physics/attachment.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/hull_points.h"
#include "engine/physics/mesh.h"

namespace curb {
namespace {

// A thin part shrinks by at most this share of its distance from the middle.
constexpr btScalar kMostShrink = 0.25f;

// Up to this many vertices a hull is exact; past it, simplified, so a body
// dented on every hit gets its new collider in the same short time whatever
// its vertex count.
constexpr std::size_t kExactHullUpTo = 32;

std::vector<glm::vec3> scaled(const std::vector<glm::vec3>& vertices, glm::vec3 scale) {
  std::vector<glm::vec3> points;
  points.reserve(vertices.size());
  for (const glm::vec3& v : vertices) points.push_back(v * scale);
  return points;
}

// Bullet keeps a hull's collision margin outside its points: the hull is
// shrunk by the margin first, so the surface that touches is the mesh's. A
// flat mesh cannot shrink: it keeps the margin as its thickness.
std::unique_ptr<btConvexHullShape> exact_hull(const std::vector<glm::vec3>& points) {
  auto hull = std::make_unique<btConvexHullShape>();
  btConvexHullComputer computer;
  const btScalar shrunk =
      computer.compute(&points[0].x, sizeof(glm::vec3), static_cast<int>(points.size()),
                       hull->getMargin(), kMostShrink);
  if (shrunk > 0 && computer.vertices.size() >= 4) {
    for (int i = 0; i < computer.vertices.size(); ++i) hull->addPoint(computer.vertices[i], false);
    hull->setMargin(shrunk);
  } else {
    for (const glm::vec3& p : points) hull->addPoint(to_bt(p), false);
    hull->optimizeConvexHull();
  }
  hull->recalcLocalAabb();
  return hull;
}

// The same margin rule, shrinking the simplified hull's points box-wise.
std::unique_ptr<btConvexHullShape> simplified_hull(std::vector<glm::vec3> points) {
  auto hull = std::make_unique<btConvexHullShape>();
  const float shrunk = shrink_towards_middle(points, hull->getMargin(), kMostShrink);
  for (const glm::vec3& p : points) hull->addPoint(to_bt(p), false);
  if (shrunk > 0) hull->setMargin(shrunk);
  hull->recalcLocalAabb();
  return hull;
}

std::unique_ptr<btConvexHullShape> hull_of(const std::vector<glm::vec3>& vertices,
                                           glm::vec3 scale) {
  if (vertices.size() <= kExactHullUpTo) return exact_hull(scaled(vertices, scale));
  return simplified_hull(hull_points(vertices, scale));
}

}  // namespace

void MeshCollider::take_mesh() {
  const Mesh* mesh = object().get<Mesh>();
  if (!mesh) throw Fault("no Mesh on this object to shape the MeshCollider");
  mesh_ = mesh->shared_data();
}

void MeshCollider::rebuild() {
  take_mesh();
  if (ColliderSlot* slot = PhysicsAccess::slot(*this)) {
    reattach(PhysicsAccess::state(physics(runtime())), *slot);
  }
}

void MeshCollider::on_shown() {
  if (!mesh_) take_mesh();
  Collider::on_shown();
}

ColliderShape MeshCollider::make_shape(glm::vec3 scale, bool on_body) const {
  ColliderShape out;
  if (!mesh_ || mesh_->indices.empty()) {
    // An empty compound: in the world, touching nothing.
    out.shape = std::make_unique<btCompoundShape>();
    return out;
  }
  if (on_body) {
    out.shape = hull_of(mesh_->vertices, scale);
    return out;
  }
  out.shape = PhysicsAccess::state(physics(runtime())).mesh_shapes.shape(mesh_, scale);
  return out;
}

}  // namespace curb
