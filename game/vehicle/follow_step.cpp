/*
 * Moves the camera towards a place worked out from the target's position and heading. No state is
 * kept between calls: the lagging heading and height are read back from the camera itself.
 */
#include "game/vehicle/follow_step.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"

namespace game {

void follow_step(curb::SceneObject& camera, const curb::SceneObject& target,
                 const FollowSettings& settings, float dt) {
  const glm::vec3 goal = target.position();
  const float wanted_angle = target.euler_angles().y;
  const float wanted_height = goal.y + settings.height;

  // With a damping of 3 and a dt of 0.02, this covers 6% of the remaining turn. The clamp stops a
  // long frame from overshooting.
  const float angle = curb::lerp_angle(camera.euler_angles().y, wanted_angle,
                                       std::clamp(settings.rotationDamping * dt, 0.0f, 1.0f));
  const float height = glm::mix(camera.position().y, wanted_height,
                                std::clamp(settings.heightDamping * dt, 0.0f, 1.0f));

  glm::vec3 place =
      goal - curb::angle_axis(angle, {0, 1, 0}) * glm::vec3(0, 0, 1) * settings.distance;
  place.y = height;
  // Position first: look_at has to aim from the new place.
  camera.set_position(place);
  camera.look_at(goal);
}

}  // namespace game
