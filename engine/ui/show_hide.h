#pragma once

#include "engine/core/component.h"

namespace curb {

// Lets a button show or hide an object straight from scene data: a dialog's
// close button binds to Hide on the dialog.
class ShowHide : public Component {
 public:
  static constexpr const char* kTypeName = "ShowHide";

  void Show();
  void Hide();
};

}  // namespace curb
