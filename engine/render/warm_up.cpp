/*
 * Builds a small scene of one box in a new Runtime of its own, which the caller then owns.
 */
#include "engine/render/warm_up.h"

#include "engine/core/runtime.h"
#include "engine/physics/mesh.h"

namespace curb {

std::unique_ptr<Runtime> warm_up_scene() {
  auto scene = std::make_unique<Runtime>();
  SceneObject& box = scene->create_object("Warm Up");
  box.set_position({0, 0.5f, 0});
  box.add<Mesh>().shape = MeshShape::Box;
  return scene;
}

}  // namespace curb
