#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// A pointer that keeps facing the level's end point (the object tagged
// "EndPoint" when the pointer starts).
class FollowTarget : public curb::Component {
 public:
  static constexpr const char* kTypeName = "FollowTarget";

  curb::Ref<curb::SceneObject> target;

  void on_started() override;
  void on_frame() override;
};

}  // namespace game
