/*
 * Keeps a running angle, read once at start, and writes it back each frame.
 */
#include "game/vehicle/Rotate.h"

#include "engine/core/runtime.h"

namespace game {

void Rotate::on_started() {
  angle = object().euler_angles();
}

void Rotate::on_frame() {
  // A frame of 0.02 s adds 2 degrees.
  angle.y += runtime().time().delta() * kDegreesPerSecond;
  object().set_euler_angles(angle);
}

}  // namespace game
