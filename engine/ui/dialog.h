#pragma once

#include "engine/core/component.h"

namespace curb {

// An objective dialog the scene opens and closes through bindings: its accept
// button calls the game's operation and then Close.
class Dialog : public Component {
 public:
  static constexpr const char* kTypeName = "Dialog";

  void Open();
  void Close();
};

}  // namespace curb
