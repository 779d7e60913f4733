#include "game/vehicle/SmoothFollowCSharp.h"

#include "engine/core/runtime.h"
#include "engine/prefs/prefs_store.h"
#include "game/shell/progress_keys.h"

namespace game {

void SmoothFollowCSharp::on_started() {
  const int number = runtime().service<curb::PrefsStore>().get_int(keys::kVehicle);
  // A vehicle number the list has no entry for leaves the camera where it is.
  if (number < 1 || number > static_cast<int>(vehicles.size())) return;
  target = vehicles[static_cast<std::size_t>(number - 1)];
}

void SmoothFollowCSharp::on_frame() {
  if (!target) return;
  follow_step(object(), *target, {distance, height, heightDamping, rotationDamping},
              runtime().time().delta());
}

void SmoothFollowCSharp::ResetCar1() {
  object().set_position(target->position() + glm::vec3(0, 3, 0));
}

}  // namespace game
