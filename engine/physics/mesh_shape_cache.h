#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <btBulletCollisionCommon.h>

#include <glm/glm.hpp>

namespace curb {

// The shapes of static meshes built in a runtime, by the triangles and the scale they were built
// from: every load of a level builds its city's buildings again, the same boxes at the same
// sizes, and each shape is built once and shared. Bullet only reads a shape, so a shared one
// collides exactly as a fresh one would.
class MeshShapeCache {
 public:
  // The shape of the triangles of `vertices` by `indices`, each vertex scaled by `scale`.
  std::shared_ptr<btCollisionShape> shape(const std::vector<glm::vec3>& vertices,
                                          const std::vector<std::uint32_t>& indices,
                                          glm::vec3 scale);

 private:
  struct Entry {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
    glm::vec3 scale;
    std::shared_ptr<btCollisionShape> shape;
  };

  std::unordered_multimap<std::size_t, Entry> entries_;
};

}  // namespace curb
