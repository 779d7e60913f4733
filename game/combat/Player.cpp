#include "game/combat/Player.h"

#include "engine/core/runtime.h"

namespace game {

void Player::on_frame() {
  const curb::InputState& input = runtime().input();
  const float dt = runtime().time().delta();
  object().translate({0, 0, moveSpeed * input.axis("Vertical") * dt});
  object().rotate({0, 1, 0}, rotationSpeed * input.axis("Horizontal") * dt);
}

}  // namespace game
