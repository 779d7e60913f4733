#pragma once

#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/rect.h"

namespace curb {

// The vehicle controls' on-screen panel: four hold buttons, "Gas", "Brake",
// "Left" and "Right", bound to Press and Release. A press writes the pedals in
// the control state at once; the steering wheel follows Left and Right over a
// moment instead, turning in over `steer_in` seconds from the centre to full
// lock and back to the centre over `steer_out` once they are let go, so a key
// held for a short while turns the car a little, not into the barrier. While
// neither is held and the wheel stands at the centre the panel leaves the
// steering axis alone, so a stick or a bot steering it gives its exact value.
// Hiding the panel lets go of every button at once, so a car never keeps a
// throttle nobody can release. The buttons lie where their rects say on the
// reference canvas: steering under the left thumb, the pedals under the right
// one.
class CarControlPanel : public Component {
 public:
  static constexpr const char* kTypeName = "CarControlPanel";
  static constexpr std::array<const char*, 4> kButtons = {"Gas", "Brake", "Left", "Right"};

  Rect gas{680, 330, 100, 130};
  Rect brake{570, 370, 100, 90};
  Rect left{20, 370, 100, 90};
  Rect right{130, 370, 100, 90};
  // Seconds from the centre to full lock, and from full lock back.
  float steer_in = 0.3f;
  float steer_out = 0.15f;

  // A Fault for a button the panel does not have. Presses on a hidden panel do
  // nothing.
  void press(const std::string& name);
  void release(const std::string& name);
  bool held(const std::string& name) const;
  // Where a button lies on the canvas; a Fault for one the panel does not have.
  const Rect& rect_of(const std::string& name) const;

  // Where the panel's steering wheel stands, -1 (full left) to 1.
  float steering() const { return steering_; }

  void on_physics_step() override;
  void on_hidden() override;

 private:
  // Where a button is in kButtons; a Fault for one the panel does not have.
  static std::size_t index_of(const std::string& name);
  void set_held(const std::string& name, bool held);
  void write_pedals();
  float wanted_steering() const;

  std::array<bool, kButtons.size()> held_{};
  float steering_ = 0;
};

}  // namespace curb
