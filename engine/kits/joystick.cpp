/*
 * Polls the control state instead of being told of drags. Reading an axis, zeroing and recentring
 * each first apply a drag that differs from `last_drag_`, which sets the axes and the stick
 * together. That remembered drag is what keeps zeroed axes at 0 while the input stays unchanged.
 */
#include "engine/kits/joystick.h"

#include "engine/core/runtime.h"

namespace curb {

namespace {

// Caps the length at 1 and keeps the direction: (1, 1) becomes about (0.71, 0.71), while a shorter
// drag keeps its strength.
glm::vec2 clamp_to_unit(glm::vec2 v) {
  const float length = glm::length(v);
  return length > 1.0f ? v / length : v;
}

}  // namespace

float Joystick::horizontal() {
  follow_drag();
  return axes_.x;
}

float Joystick::vertical() {
  follow_drag();
  return axes_.y;
}

void Joystick::zero_axes() {
  // A drag still pending must not bring the axes straight back.
  follow_drag();
  axes_ = glm::vec2(0.0f);
}

void Joystick::recentre() {
  follow_drag();
  stick = initial_stick_;
  axes_ = glm::vec2(0.0f);
}

void Joystick::on_created() {
  initial_stick_ = stick;
}

void Joystick::on_shown() {
  // A drag already in the control state counts as seen, so the stick stays at rest until it
  // changes.
  last_drag_ = read_drag();
}

void Joystick::on_hidden() {
  stick = initial_stick_;
  axes_ = glm::vec2(0.0f);
}

glm::vec2 Joystick::read_drag() const {
  const InputState& input = runtime().input();
  return {input.axis(kStickHorizontalInput), input.axis(kStickVerticalInput)};
}

void Joystick::follow_drag() {
  if (!active()) return;
  const glm::vec2 drag = read_drag();
  if (drag == last_drag_) return;
  last_drag_ = drag;
  axes_ = clamp_to_unit(drag);
  stick = initial_stick_ + axes_ * radius;
}

}  // namespace curb
