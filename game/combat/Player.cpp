/*
 * Moves and turns its object each frame from the two touch axes, scaled by frame time; at speed
 * 20, a full axis and a delta of 0.02 s move it 0.4 units.
 */
#include "game/combat/Player.h"

#include "engine/core/runtime.h"
#include "engine/kits/touch_axes.h"

namespace game {

void Player::on_frame() {
  const curb::InputState& input = runtime().input();
  const float dt = runtime().time().delta();
  object().translate({0, 0, moveSpeed * curb::touch_axis(input, curb::kTouchVertical) * dt});
  object().rotate({0, 1, 0}, rotationSpeed * curb::touch_axis(input, curb::kTouchHorizontal) * dt);
}

}  // namespace game
