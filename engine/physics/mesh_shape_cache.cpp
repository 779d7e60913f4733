#include "engine/physics/mesh_shape_cache.h"

#include <bit>

#include "engine/physics/bullet_convert.h"

namespace curb {
namespace {

// Shapes kept past their last collider: enough for every building of a city, whatever the sizes
// a level gives them; past it, those nobody uses go.
constexpr std::size_t kKeptUnused = 256;

// The triangles and the shape that reads them, kept together.
struct StaticMesh {
  btTriangleMesh triangles;
  std::unique_ptr<btBvhTriangleMeshShape> shape;
};

std::shared_ptr<btCollisionShape> build(const MeshData& data, glm::vec3 scale) {
  const auto& vertices = data.vertices;
  const auto& indices = data.indices;
  auto mesh = std::make_shared<StaticMesh>();
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    mesh->triangles.addTriangle(to_bt(vertices[indices[i]] * scale),
                                to_bt(vertices[indices[i + 1]] * scale),
                                to_bt(vertices[indices[i + 2]] * scale));
  }
  mesh->shape = std::make_unique<btBvhTriangleMeshShape>(&mesh->triangles, true);
  return {mesh, mesh->shape.get()};
}

}  // namespace

std::shared_ptr<btCollisionShape> MeshShapeCache::shape(const std::shared_ptr<const MeshData>& mesh,
                                                        glm::vec3 scale) {
  const Key key{mesh.get(), std::bit_cast<std::array<std::uint32_t, 3>>(scale)};
  if (const auto it = entries_.find(key); it != entries_.end()) return it->second.shape;
  if (entries_.size() >= kKeptUnused) {
    std::erase_if(entries_, [](const auto& entry) { return entry.second.shape.use_count() == 1; });
  }
  std::shared_ptr<btCollisionShape> built = build(*mesh, scale);
  entries_.emplace(key, Entry{mesh, built});
  return built;
}

}  // namespace curb
