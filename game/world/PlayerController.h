#pragma once

#include "engine/core/component.h"

namespace game {

// The player's checkpoint trigger in a mission level: each checkpoint reached
// hides and shows the next one with the minimap pointing at it; the last one
// completes the level.
class PlayerController : public curb::Component {
 public:
  static constexpr const char* kTypeName = "PlayerController";

  void on_trigger_enter(const curb::Contact& contact) override;
};

}  // namespace game
