#include "engine/kits/car_control_panel.h"

#include "engine/core/runtime.h"
#include "engine/kits/car_axes.h"

namespace curb {

void CarControlPanel::press(const std::string& name) {
  set_held(name, true);
}

void CarControlPanel::release(const std::string& name) {
  set_held(name, false);
}

void CarControlPanel::on_hidden() {
  if (!gas_ && !brake_ && !left_ && !right_) return;
  gas_ = brake_ = left_ = right_ = false;
  write_axes();
}

bool& CarControlPanel::button(const std::string& name) {
  if (name == "Gas") return gas_;
  if (name == "Brake") return brake_;
  if (name == "Left") return left_;
  if (name == "Right") return right_;
  throw Fault("the car control panel has no button \"" + name + "\"");
}

void CarControlPanel::set_held(const std::string& name, bool held) {
  bool& flag = button(name);
  // A hidden panel cannot be touched.
  if (held && !active()) return;
  flag = held;
  write_axes();
}

void CarControlPanel::write_axes() {
  auto& axes = runtime().input().axes;
  axes[kThrottleAxis] = gas_ ? 1.0f : 0.0f;
  axes[kBrakeAxis] = brake_ ? 1.0f : 0.0f;
  axes[kSteeringAxis] = (right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f);
}

}  // namespace curb
