#pragma once

#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/rect.h"

namespace curb {

// The vehicle controls' on-screen panel: four hold buttons, "Gas", "Brake",
// "Left" and "Right", bound to Press and Release. A press writes the car's axes
// in the control state at once; hiding the panel lets go of every button, so a
// car never keeps a throttle nobody can release. The buttons lie where their
// rects say on the reference canvas: steering under the left thumb, the pedals
// under the right one.
class CarControlPanel : public Component {
 public:
  static constexpr const char* kTypeName = "CarControlPanel";
  static constexpr std::array<const char*, 4> kButtons = {"Gas", "Brake", "Left", "Right"};

  Rect gas{680, 330, 100, 130};
  Rect brake{570, 370, 100, 90};
  Rect left{20, 370, 100, 90};
  Rect right{130, 370, 100, 90};

  // A Fault for a button the panel does not have. Presses on a hidden panel do
  // nothing.
  void press(const std::string& name);
  void release(const std::string& name);
  bool held(const std::string& name) const;
  // Where a button lies on the canvas; a Fault for one the panel does not have.
  const Rect& rect_of(const std::string& name) const;

  void on_hidden() override;

 private:
  // Where a button is in kButtons; a Fault for one the panel does not have.
  static std::size_t index_of(const std::string& name);
  void set_held(const std::string& name, bool held);
  void write_axes();

  std::array<bool, kButtons.size()> held_{};
};

}  // namespace curb
