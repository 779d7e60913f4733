#include "engine/kits/car_control_panel.h"

#include <algorithm>

#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/kits/car_axes.h"

namespace curb {

void CarControlPanel::press(const std::string& name) {
  set_held(name, true);
}

void CarControlPanel::release(const std::string& name) {
  set_held(name, false);
}

bool CarControlPanel::held(const std::string& name) const {
  return held_[index_of(name)];
}

const Rect& CarControlPanel::rect_of(const std::string& name) const {
  // In the order of kButtons, because an index found there picks the rect here.
  const Rect* rects[] = {&gas, &brake, &left, &right};
  return *rects[index_of(name)];
}

// Turning in towards a held side, or back through the centre on the way to the
// other, the wheel moves at the pace of its own direction: out to the lock
// slowly, back to the centre quickly.
void CarControlPanel::on_physics_step() {
  const float wanted = wanted_steering();
  if (wanted == 0 && steering_ == 0) return;
  const bool outwards = wanted != 0 && wanted * steering_ >= 0;
  const float seconds = std::max(outwards ? steer_in : steer_out, 1e-3f);
  steering_ = move_towards(steering_, wanted, runtime().time().delta() / seconds);
  runtime().input().axes[kSteeringAxis] = steering_;
}

void CarControlPanel::on_hidden() {
  const bool steering = steering_ != 0;
  if (std::none_of(held_.begin(), held_.end(), [](bool h) { return h; }) && !steering) return;
  held_.fill(false);
  write_pedals();
  steering_ = 0;
  runtime().input().axes[kSteeringAxis] = 0;
}

std::size_t CarControlPanel::index_of(const std::string& name) {
  const auto it = std::find(kButtons.begin(), kButtons.end(), name);
  if (it == kButtons.end()) throw Fault("the car control panel has no button \"" + name + "\"");
  return static_cast<std::size_t>(it - kButtons.begin());
}

void CarControlPanel::set_held(const std::string& name, bool held) {
  const std::size_t i = index_of(name);
  // A hidden panel cannot be touched.
  if (held && !active()) return;
  held_[i] = held;
  write_pedals();
}

void CarControlPanel::write_pedals() {
  auto& axes = runtime().input().axes;
  axes[kThrottleAxis] = held("Gas") ? 1.0f : 0.0f;
  axes[kBrakeAxis] = held("Brake") ? 1.0f : 0.0f;
}

float CarControlPanel::wanted_steering() const {
  return (held("Right") ? 1.0f : 0.0f) - (held("Left") ? 1.0f : 0.0f);
}

}  // namespace curb
