#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/instance_ref.h"
#include "engine/core/ref.h"

namespace game {

// A mission level's checkpoint chain: its checkpoints in route order and how
// many have been reached. The player's checkpoint trigger steps it.
class CheckPointManager : public curb::Component {
 public:
  static constexpr const char* kTypeName = "CheckPointManager";

  // The running level's chain; set when its object is created, never cleared.
  static inline curb::InstanceRef<CheckPointManager> instance;

  std::vector<curb::Ref<curb::SceneObject>> CheckPoints;
  int index = 0;

  void on_created() override;
};

}  // namespace game
