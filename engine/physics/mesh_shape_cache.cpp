#include "engine/physics/mesh_shape_cache.h"

#include <functional>
#include <string_view>

#include "engine/physics/bullet_convert.h"

namespace curb {
namespace {

// Shapes kept past their last collider: enough for every building of a city, whatever the sizes
// a level gives them; past it, those nobody uses go.
constexpr std::size_t kKeptUnused = 256;

template <class T>
std::string_view bytes_of(const std::vector<T>& values) {
  return {reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T)};
}

std::string_view bytes_of(const glm::vec3& v) {
  return {reinterpret_cast<const char*>(&v), sizeof v};
}

// Bit for bit: a negative zero builds another shape than a zero.
std::size_t hash_of(const std::vector<glm::vec3>& vertices,
                    const std::vector<std::uint32_t>& indices, glm::vec3 scale) {
  const std::hash<std::string_view> hash;
  std::size_t h = hash(bytes_of(vertices));
  h = h * 31 + hash(bytes_of(indices));
  return h * 31 + hash(bytes_of(scale));
}

// The triangles and the shape that reads them, kept together.
struct StaticMesh {
  btTriangleMesh triangles;
  std::unique_ptr<btBvhTriangleMeshShape> shape;
};

std::shared_ptr<btCollisionShape> build(const std::vector<glm::vec3>& vertices,
                                        const std::vector<std::uint32_t>& indices,
                                        glm::vec3 scale) {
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

std::shared_ptr<btCollisionShape> MeshShapeCache::shape(const std::vector<glm::vec3>& vertices,
                                                        const std::vector<std::uint32_t>& indices,
                                                        glm::vec3 scale) {
  const std::size_t h = hash_of(vertices, indices, scale);
  const auto [first, last] = entries_.equal_range(h);
  for (auto it = first; it != last; ++it) {
    const Entry& e = it->second;
    if (bytes_of(e.vertices) == bytes_of(vertices) && bytes_of(e.indices) == bytes_of(indices) &&
        bytes_of(e.scale) == bytes_of(scale)) {
      return e.shape;
    }
  }
  if (entries_.size() >= kKeptUnused) {
    std::erase_if(entries_, [](const auto& entry) { return entry.second.shape.use_count() == 1; });
  }
  std::shared_ptr<btCollisionShape> built = build(vertices, indices, scale);
  entries_.emplace(h, Entry{vertices, indices, scale, built});
  return built;
}

}  // namespace curb
