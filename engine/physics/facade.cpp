#include "engine/physics/facade.h"

#include "engine/core/scene_object.h"
#include "engine/physics/mesh_builders.h"

namespace curb {

void Facade::on_created() {
  const glm::vec3 size = object().require<Mesh>().size;
  windows->set_data(facade_windows_mesh(size));
  doors->set_data(facade_doors_mesh(size));
  // The window draws a mesh with no triangles as a stand-in box.
  windows->set_enabled(!windows->indices().empty());
}

}  // namespace curb
