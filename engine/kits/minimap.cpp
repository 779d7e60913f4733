/*
 * Projects a world position onto the map by dropping its height: with the centre at (10, 0, 5) and
 * scale 2, (13, 4, 9) lands at (6, 8).
 */
#include "engine/kits/minimap.h"

namespace curb {

glm::vec2 Minimap::map_position(glm::vec3 world) const {
  const glm::vec3 from = centre ? centre->position() : glm::vec3(0.0f);
  return glm::vec2(world.x - from.x, world.z - from.z) * scale;
}

}  // namespace curb
