/*
 * Writes the bot's drag and pedals straight into the input axes, where each call overwrites the
 * values before it and leaves the other axes as they were.
 */
#include "app/bot/hands.h"

#include "engine/kits/car_axes.h"
#include "engine/kits/joystick.h"

namespace curb::bot {

void Hands::stick(glm::vec2 drag) {
  input_.axes[kStickHorizontalInput] = drag.x;
  input_.axes[kStickVerticalInput] = drag.y;
}

void Hands::pedals(float throttle, float steering, float brake) {
  input_.axes[kThrottleAxis] = throttle;
  input_.axes[kSteeringAxis] = steering;
  input_.axes[kBrakeAxis] = brake;
}

void Hands::let_go() {
  stick({0, 0});
  pedals(0, 0, 0);
}

}  // namespace curb::bot
