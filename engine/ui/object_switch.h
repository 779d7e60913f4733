#pragma once

#include "engine/core/component.h"

namespace curb {

// Lets a button's binding show or hide the object this sits on: how a scene
// opens and closes a dialog without code of its own.
class ObjectSwitch : public Component {
 public:
  static constexpr const char* kTypeName = "ObjectSwitch";

  void Show();
  void Hide();
};

}  // namespace curb
