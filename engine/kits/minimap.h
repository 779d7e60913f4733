#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace curb {

// The minimap panel: the icons' drawn elements live under its object, placed
// around `centre` (usually the player), looking down on the ground with +z up
// the map.
class Minimap : public Component {
 public:
  static constexpr const char* kTypeName = "Minimap";

  Ref<SceneObject> centre;
  // Map pixels per world unit.
  float scale = 2.0f;

  // Where a world position shows on the map, in map pixels from its centre.
  glm::vec2 map_position(glm::vec3 world) const;
};

}  // namespace curb
