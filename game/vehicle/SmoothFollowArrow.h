#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// A trailing camera over a list of selectable targets; it moves after every
// other frame update, so it sees where its target ended up this frame.
class SmoothFollowArrow : public curb::Component {
 public:
  static constexpr const char* kTypeName = "SmoothFollowArrow";

  curb::Ref<curb::SceneObject> target;
  float distance = 6.0f;
  float height = 1.5f;
  float heightDamping = 2.0f;
  float rotationDamping = 3.0f;
  std::vector<curb::Ref<curb::SceneObject>> cameraTargets;
  curb::Ref<curb::SceneObject> CameraTarget;

  void on_started() override;
  void on_late_frame() override;
  // Follows entry `id` of `cameraTargets`, counted from 1; any other id changes nothing.
  void SwitchTarget(int id);
};

}  // namespace game
