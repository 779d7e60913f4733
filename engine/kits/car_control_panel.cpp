/*
 * Turns held buttons into the car's three control-state axes. Press and release share one setter,
 * which finds the button's slot by name, stores its flag and rewrites all three axes from the
 * flags; hiding clears the flags and writes the same way. Nothing is written between such changes,
 * so values from another writer stand until the next one.
 */
#include "engine/kits/car_control_panel.h"

#include <algorithm>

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

void CarControlPanel::on_hidden() {
  // With nothing held the axes are left alone, so hiding an untouched panel does not wipe what
  // another source wrote.
  if (std::none_of(held_.begin(), held_.end(), [](bool h) { return h; })) return;
  held_.fill(false);
  write_axes();
}

std::size_t CarControlPanel::index_of(const std::string& name) {
  const auto it = std::find(kButtons.begin(), kButtons.end(), name);
  if (it == kButtons.end()) throw Fault("the car control panel has no button \"" + name + "\"");
  return static_cast<std::size_t>(it - kButtons.begin());
}

void CarControlPanel::set_held(const std::string& name, bool held) {
  // Looked up before the visibility check, so an unknown name faults on a hidden panel too.
  const std::size_t i = index_of(name);
  // A hidden panel cannot be touched.
  if (held && !active()) return;
  held_[i] = held;
  write_axes();
}

void CarControlPanel::write_axes() {
  auto& axes = runtime().input().axes;
  const auto on = [&](const char* name) { return held_[index_of(name)] ? 1.0f : 0.0f; };
  axes[kThrottleAxis] = on("Gas");
  axes[kBrakeAxis] = on("Brake");
  // Left and Right held together cancel to 0; Right alone gives 1 and Left alone -1.
  axes[kSteeringAxis] = on("Right") - on("Left");
}

}  // namespace curb
