#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace curb {

// Euler angles are in degrees, y up, z forward. A rotation applies roll about z
// first, then pitch about x, then yaw about y.
glm::quat quat_from_euler(glm::vec3 degrees);
glm::vec3 euler_from_quat(glm::quat rotation);

// A rotation of `degrees` about `axis` (normalised here).
glm::quat angle_axis(float degrees, glm::vec3 axis);

// Moves `current` towards `target` by at most `max_delta`, never past it.
glm::vec3 move_towards(glm::vec3 current, glm::vec3 target, float max_delta);
float move_towards(float current, float target, float max_delta);

// The signed difference between two angles in degrees, in [-180, 180].
float delta_angle(float from_degrees, float to_degrees);

// Interpolates between two angles in degrees along the shorter way round.
float lerp_angle(float from_degrees, float to_degrees, float t);

// The rotation whose forward (z) axis points along `forward`, keeping `up` as up
// as far as possible. A zero `forward` gives the identity.
glm::quat look_rotation(glm::vec3 forward, glm::vec3 up = {0, 1, 0});

// Spherical interpolation between two directions (not necessarily unit); the
// result has the interpolated length, like a rotate-and-scale blend.
glm::vec3 slerp_direction(glm::vec3 from, glm::vec3 to, float t);

}  // namespace curb
