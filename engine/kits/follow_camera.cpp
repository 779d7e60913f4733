/*
 * Glides a camera after the driven car or the walker and shortens its distance when something
 * blocks the view. Two states are kept apart: the unblocked place, which follows the target, and
 * the share of the way out to it that is shown. The camera's position is rebuilt from both each
 * late frame.
 */
#include "engine/kits/follow_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/kits/car_boarding.h"
#include "engine/kits/drivable_car.h"
#include "engine/kits/on_foot_control.h"
#include "engine/kits/third_person_character.h"
#include "engine/physics/collider.h"
#include "engine/physics/mesh.h"
#include "engine/physics/sphere_cast.h"

namespace curb {

SceneObject* FollowCamera::followed() {
  Runtime& rt = runtime();
  if (DrivableCar* car = driven_car(rt)) return &car->object();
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
    unblocked_ = camera.position();
    placed_ = true;
    return;
  }
  const float dt = runtime().time().delta();
  // Exponential easing, so the glide does not depend on frame rate: with damping 5, a fifth of a
  // second closes 63% of the gap.
  const float closing = 1.0f - std::exp(-damping * dt);
  // Eases the unblocked place, not the camera's own position, so a wall pulling the camera in does
  // not disturb the glide.
  unblocked_ += (target->position() + offset_ - unblocked_) * closing;
  const float clear = clear_share(*target, unblocked_);
  // In at once, so no frame shows the inside of a wall; out gently.
  if (clear < shown_share_) {
    shown_share_ = clear;
  } else {
    shown_share_ += (clear - shown_share_) * (1.0f - std::exp(-return_rate * dt));
  }
  camera.set_position(target->position() + (unblocked_ - target->position()) * shown_share_);
}

float FollowCamera::clear_share(const SceneObject& target, glm::vec3 place) const {
  const glm::vec3 from = target.position();
  const auto hit = sphere_cast(runtime(), from, place, clearance,
                               [&](const Collider& c) { return in_the_way(c, target); });
  return hit ? hit->fraction : 1.0f;
}

// People step aside or fall; they never push the camera about.
bool FollowCamera::in_the_way(const Collider& collider, const SceneObject& target) const {
  const SceneObject& owner = collider.object();
  // The cast starts at the target's position, where its own colliders would block it.
  if (owner.is_under(target)) return false;
  if (collider.is_trigger) return owner.get<Mesh>() != nullptr;
  // Climbs the parents, so a collider on a character's child object still counts as a person.
  for (const SceneObject* o = &owner; o; o = o->parent()) {
    if (o->get<ThirdPersonCharacter>() || o->get<OnFootControl>()) return false;
  }
  return true;
}

}  // namespace curb
