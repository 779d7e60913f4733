#pragma once

#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/tappable.h"

namespace curb {

// A button: a tap runs its bindings in order.
class Button : public Tappable {
 public:
  static constexpr const char* kTypeName = "Button";
  std::vector<Binding> on_tap;

  void tapped() override;
};

}  // namespace curb
