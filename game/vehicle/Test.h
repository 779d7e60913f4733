#pragma once

#include "engine/core/component.h"

namespace game {

// Asks the renderer once, at start, to recompute the scene's environment lighting.
class Test : public curb::Component {
 public:
  static constexpr const char* kTypeName = "Test";

  void on_started() override;
};

}  // namespace game
