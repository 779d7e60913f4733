#include "engine/scene/load_limit.h"

#include "engine/core/math.h"

namespace curb {

// As SceneObject::local_to_world: scale, then turn, then offset, under the parent's. Parents
// come before their children in a description.
std::vector<glm::mat4> world_at_load(const SceneDescription& description) {
  std::vector<glm::mat4> world;
  world.reserve(description.objects.size());
  for (const ObjectDesc& o : description.objects) {
    glm::mat4 local = glm::mat4_cast(quat_from_euler(o.rotation));
    local[0] *= o.scale.x;
    local[1] *= o.scale.y;
    local[2] *= o.scale.z;
    local[3] = glm::vec4(o.position, 1);
    world.push_back(o.parent < 0 ? local : world[static_cast<std::size_t>(o.parent)] * local);
  }
  return world;
}

std::vector<bool> shown_at_load(const SceneDescription& description) {
  std::vector<bool> shown;
  shown.reserve(description.objects.size());
  for (const ObjectDesc& o : description.objects) {
    shown.push_back(o.active && (o.parent < 0 || shown[static_cast<std::size_t>(o.parent)]));
  }
  return shown;
}

}  // namespace curb
