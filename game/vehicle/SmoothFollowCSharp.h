#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/vehicle/follow_step.h"

namespace game {

// The outside camera: trails the chosen vehicle with damped turning and height.
// The gameplay HUD changes `distance` and `height` to switch its views.
class SmoothFollowCSharp : public curb::Component {
 public:
  static constexpr const char* kTypeName = "SmoothFollowCSharp";

  curb::Ref<curb::SceneObject> target;
  float distance = 6.0f;
  float height = 1.5f;
  float heightDamping = 2.0f;
  float rotationDamping = 3.0f;
  // The followable vehicles, in the order of the vehicle numbers.
  std::vector<curb::Ref<curb::SceneObject>> vehicles;

  void on_started() override;
  void on_frame() override;
  // Lifts the camera 3 units above the target, keeping its heading.
  void ResetCar1();
};

}  // namespace game
