/*
 * Each late frame picks the object to follow, then eases the camera towards that object's position
 * plus a stored offset. The offset is measured once, on the first frame with something to follow,
 * and then serves walker and car alike.
 */
#include "engine/kits/follow_camera.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/kits/car_control_panel.h"
#include "engine/kits/drivable_car.h"
#include "engine/kits/on_foot_control.h"

namespace curb {
SceneObject* FollowCamera::followed() {
  Runtime& rt = runtime();
  // A shown panel without an active car falls through to the walker.
  if (rt.find_active<CarControlPanel>()) {
    if (DrivableCar* car = rt.find_active<DrivableCar>()) return &car->object();
  }
  OnFootControl* walker = rt.find_active<OnFootControl>();
  return walker ? &walker->object() : nullptr;
}

void FollowCamera::on_late_frame() {
  SceneObject* target = followed();
  if (!target) return;
  SceneObject& camera = object();
  // The scene places the camera where it should look at the player from.
  if (!placed_) {
    offset_ = camera.position() - target->position();
    placed_ = true;
    return;
  }
  // The share of the gap closed this frame, exponential so that the glide does not depend on the
  // frame rate: at damping 5, one frame of 0.1 s closes about 39%, as do two of 0.05 s.
  const float closing = 1.0f - std::exp(-damping * runtime().time().delta());
  const glm::vec3 goal = target->position() + offset_;
  camera.set_position(camera.position() + (goal - camera.position()) * closing);
}

}  // namespace curb
