#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace game {

// Beside an enemy's controller, in a level whose first kill sends the player
// to a dealing point: while exactly one enemy is down, the dealing point and
// this enemy's minimap mark show and the destination icon points here.
class Level7Data : public curb::Component {
 public:
  static constexpr const char* kTypeName = "Level7Data";

  curb::Ref<curb::SceneObject> dealingpoint;

  void on_frame() override;
};

}  // namespace game
