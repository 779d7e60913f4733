/*
 * Rotation, angle and vector helpers over glm, taking and returning angles in degrees. Zero
 * vectors, opposite directions and vertical pitch have their own branches, because the general
 * formulas would divide by zero or lose their axis there. quat_from_euler and euler_from_quat rely
 * on the same axis order and must change together.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace curb {

glm::quat quat_from_euler(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat yaw = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat pitch = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat roll = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // The rightmost factor applies first: roll about z, then pitch about x, then yaw about y.
  return yaw * pitch * roll;
}

namespace {

float wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  // Just under a full turn counts as 0, so -0.0001 gives 0 and not 359.9999.
  if (d >= 359.9995f) d = 0.0f;
  return d;
}

}  // namespace

glm::vec3 euler_from_quat(glm::quat q) {
  // Inverse of yaw * pitch * roll: read pitch from the rotated forward axis.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // glm matrices are indexed by column, so m[2] is the rotated z axis and its y is minus the sine
  // of pitch. The clamp keeps rounding from pushing asin out of its domain.
  const float sin_pitch = std::clamp(-m[2][1], -1.0f, 1.0f);
  float pitch = std::asin(sin_pitch);
  float yaw = 0;
  float roll = 0;
  // Near vertical, both atan2 arguments in this branch shrink towards zero. The other branch
  // leaves roll at 0: at pitch 90, yaw 50 with roll 20 comes back as yaw 30.
  if (std::abs(sin_pitch) < 0.99999f) {
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: fold roll into yaw.
    yaw = std::atan2(-m[0][2], m[0][0]);
  }
  return {wrap360(glm::degrees(pitch)), wrap360(glm::degrees(yaw)), wrap360(glm::degrees(roll))};
}

glm::quat angle_axis(float degrees, glm::vec3 axis) {
  if (glm::dot(axis, axis) == 0.0f) return glm::quat(1, 0, 0, 0);
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

glm::vec3 move_towards(glm::vec3 current, glm::vec3 target, float max_delta) {
  const glm::vec3 to = target - current;
  const float distance = glm::length(to);
  // The zero test matters for a negative `max_delta`, where the first test fails and the division
  // would give NaN.
  if (distance <= max_delta || distance == 0.0f) return target;
  return current + to / distance * max_delta;
}

float move_towards(float current, float target, float max_delta) {
  if (std::abs(target - current) <= max_delta) return target;
  return current + std::copysign(max_delta, target - current);
}

// Gives the signed shorter turn: 350 to 10 is -340, which becomes 20.
float delta_angle(float from_degrees, float to_degrees) {
  float d = std::fmod(to_degrees - from_degrees, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

float lerp_angle(float from_degrees, float to_degrees, float t) {
  // The result is not wrapped: 350 to 10 at t 0.5 gives 360.
  return from_degrees + delta_angle(from_degrees, to_degrees) * std::clamp(t, 0.0f, 1.0f);
}

glm::quat look_rotation(glm::vec3 forward, glm::vec3 up) {
  if (glm::dot(forward, forward) < 1e-12f) return glm::quat(1, 0, 0, 0);
  const glm::vec3 f = glm::normalize(forward);
  glm::vec3 r = glm::cross(up, f);
  // An `up` parallel to forward gives no right axis, so z is tried, then x in case forward lies
  // along z.
  if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(0, 0, 1), f);
  if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(1, 0, 0), f);
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  return glm::quat_cast(glm::mat3(r, u, f));
}

glm::vec3 slerp_direction(glm::vec3 from, glm::vec3 to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float from_len = glm::length(from);
  const float to_len = glm::length(to);
  if (from_len == 0.0f || to_len == 0.0f) return from + (to - from) * t;
  const glm::vec3 a = from / from_len;
  const glm::vec3 b = to / to_len;
  const float length = from_len + (to_len - from_len) * t;
  const float cos_angle = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
  const float angle = std::acos(cos_angle);
  // Nearly equal directions give a cross product too small for a reliable axis, so they are
  // blended linearly.
  if (angle < 1e-5f) return glm::normalize(a + (b - a) * t) * length;
  glm::vec3 axis = glm::cross(a, b);
  if (glm::dot(axis, axis) < 1e-12f) {
    // Opposite directions: any perpendicular axis will do.
    axis = glm::cross(a, glm::vec3(0, 1, 0));
    if (glm::dot(axis, axis) < 1e-12f) axis = glm::cross(a, glm::vec3(1, 0, 0));
  }
  const glm::vec3 dir = glm::angleAxis(angle * t, glm::normalize(axis)) * a;
  return dir * length;
}

}  // namespace curb
