#pragma once

#include "engine/core/component.h"

namespace curb {

// A widget a pointer can tap: a button or a toggle. It takes taps while it is
// shown, interactable, and under no panel group that is not.
class Tappable : public Component {
 public:
  bool interactable = true;

  // Its own flag and that of every enabled panel group on its object and above.
  bool interactable_in_hierarchy() const;
  // What a tap on it does. Bindings it runs are guarded: a fault in one is one
  // error-log line and the others still run.
  virtual void tapped() = 0;
};

}  // namespace curb
