#include "engine/physics/facade.h"

#include "engine/core/scene_object.h"
#include "engine/physics/mesh_builders.h"
#include "engine/physics/mesh_cache.h"

namespace curb {
namespace {

// Apart from the shapes a Mesh builds by its own measures.
constexpr int kWindows = 100;
constexpr int kDoors = 101;

}  // namespace

void Facade::on_created() {
  const glm::vec3 size = object().require<Mesh>().size;
  windows->set_shared_data(
      built_mesh(MeshRecipe(kWindows).add(size), [size] { return facade_windows_mesh(size); }));
  doors->set_shared_data(
      built_mesh(MeshRecipe(kDoors).add(size), [size] { return facade_doors_mesh(size); }));
  // The window draws a mesh with no triangles as a stand-in box.
  windows->set_enabled(!windows->indices().empty());
}

}  // namespace curb
