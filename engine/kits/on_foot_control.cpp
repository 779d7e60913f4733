#include "engine/kits/on_foot_control.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_cast.h"

namespace curb {

namespace {

// A direction flattened onto the ground, of unit length (zero if it points
// straight up or down).
glm::vec3 on_ground(glm::vec3 v) {
  v.y = 0;
  const float length = glm::length(v);
  return length > 1e-6f ? v / length : glm::vec3(0.0f);
}

// Kept between him and what he walks up to, so the next step does not start
// touching it.
constexpr float kSkin = 0.02f;
// A body under physics lighter than this he shoves aside (a passer-by, a
// fallen man, a crate) rather than stops at.
constexpr float kShovedMass = 200.0f;

bool stops_him(const Collider& c, const SceneObject& him) {
  if (c.is_trigger || c.object().is_under(him)) return false;
  const RigidBody* body = c.attached_body();
  return !body || body->is_kinematic || body->mass >= kShovedMass;
}

}  // namespace

void OnFootControl::on_frame() {
  if (!check) return;
  const glm::vec3 direction = stick_direction();
  const float amount = glm::length(direction);
  if (amount < 1e-6f) return;
  SceneObject& character = object();
  character.translate(free_step(direction * speed * runtime().time().delta()), Space::World);
  character.set_rotation(look_rotation(direction / amount));
  if (Animator* animator = character.get<Animator>()) animator->set_bool("Walk", true);
}

glm::vec3 OnFootControl::stick_direction() {
  const float h = joystick->horizontal();
  const float v = joystick->vertical();
  // The stick at rest: no need to ask which way the camera looks.
  if (h == 0 && v == 0) return glm::vec3(0);
  const glm::vec3 forward = camera ? on_ground(camera->forward()) : glm::vec3(0, 0, 1);
  const glm::vec3 right = camera ? on_ground(camera->right()) : glm::vec3(1, 0, 0);
  return forward * v + right * h;
}

// Up to what stands in the way, then along it, once.
glm::vec3 OnFootControl::free_step(glm::vec3 step) {
  const SceneObject& character = object();
  const CastFilter solids = [&](const Collider& c) { return stops_him(c, character); };
  glm::vec3 at = character.position();
  glm::vec3 walked(0);
  for (int tries = 0; tries < 2; ++tries) {
    const float length = glm::length(step);
    if (length < 1e-6f) break;
    const auto hit = sphere_cast(runtime(), at, at + step, radius, solids);
    if (!hit) return walked + step;
    const glm::vec3 ahead = step / length;
    const float free = std::max(0.0f, length * hit->fraction - kSkin);
    walked += ahead * free;
    at += ahead * free;
    const glm::vec3 across = on_ground(hit->normal);
    const glm::vec3 left = step * (1.0f - hit->fraction);
    step = left - across * glm::dot(left, across);
  }
  return walked;
}

}  // namespace curb
