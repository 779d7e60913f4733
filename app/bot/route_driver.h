#pragma once

#include <vector>

#include "app/bot/hands.h"
#include "engine/core/runtime.h"

namespace game {
class HudCameraScript;
}

namespace curb::bot {

// The car the route runs with: the chosen one, shown at the start.
SceneObject* route_car(const game::HudCameraScript& hud);
// The props on the route that still score, by their tags.
std::vector<const SceneObject*> scoring_props(const Runtime& runtime);

// A timed route run at the wheel: along the pointer from checkpoint to
// checkpoint, swerving into the props ahead until the score reaches the
// level's target, then on to the end point.
class RouteDriver {
 public:
  // The score and target the HUD shows, read as the run goes.
  int score() const { return score_; }
  int target() const { return target_; }

  // Looks at the road and sets the pedals for the next moment.
  void drive(Runtime& runtime, Hands& hands);

 private:
  int score_ = 0;
  int target_ = 0;
};

}  // namespace curb::bot
