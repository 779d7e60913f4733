#pragma once

#include "engine/core/component.h"

namespace game {

// A prop that sets loose any football that rolls into it.
class items : public curb::Component {
 public:
  static constexpr const char* kTypeName = "items";

  void on_trigger_enter(const curb::Contact& contact) override;
};

}  // namespace game
