#pragma once

#include "engine/core/component.h"

namespace game {

// A one-shot route marker: whatever enters it counts one "NextTarget" and
// the marker goes away.
class NextPosition : public curb::Component {
 public:
  static constexpr const char* kTypeName = "NextPosition";

  void on_trigger_enter(const curb::Contact& contact) override;
};

}  // namespace game
