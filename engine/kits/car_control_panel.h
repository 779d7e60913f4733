#pragma once

#include <string>

#include "engine/core/component.h"

namespace curb {

// The vehicle controls' on-screen panel: four hold buttons, "Gas", "Brake",
// "Left" and "Right", bound to Press and Release. A press writes the car's axes
// in the control state at once; hiding the panel lets go of every button, so a
// car never keeps a throttle nobody can release.
class CarControlPanel : public Component {
 public:
  static constexpr const char* kTypeName = "CarControlPanel";

  // A Fault for a button the panel does not have. Presses on a hidden panel do
  // nothing.
  void press(const std::string& name);
  void release(const std::string& name);

  void on_hidden() override;

 private:
  bool& button(const std::string& name);
  void set_held(const std::string& name, bool held);
  void write_axes();

  bool gas_ = false;
  bool brake_ = false;
  bool left_ = false;
  bool right_ = false;
};

}  // namespace curb
