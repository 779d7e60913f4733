#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include <btBulletCollisionCommon.h>

#include <glm/glm.hpp>

#include "engine/physics/mesh_data.h"

namespace curb {

// The shapes of static meshes built in a runtime, by the mesh data and the scale they were built
// from: every load of a level builds its city's buildings again, and meshes of the same measures
// share one data (built_mesh()), so each building's shape is built once and shared. Bullet only
// reads a shape, so a shared one collides exactly as a fresh one would.
class MeshShapeCache {
 public:
  // The shape of the triangles of `mesh`, each vertex scaled by `scale`.
  std::shared_ptr<btCollisionShape> shape(const std::shared_ptr<const MeshData>& mesh,
                                          glm::vec3 scale);

 private:
  // The scale by its bits: a negative zero builds another shape than a zero.
  using Key = std::pair<const MeshData*, std::array<std::uint32_t, 3>>;
  struct Entry {
    std::shared_ptr<const MeshData> mesh;  // kept, so that its address names no other
    std::shared_ptr<btCollisionShape> shape;
  };

  std::map<Key, Entry> entries_;
};

}  // namespace curb
