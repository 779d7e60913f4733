/*
 * Converts vectors, quaternions and poses between glm and Bullet. Poses carry no scale.
 */
#pragma once

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace curb {

inline btVector3 to_bt(glm::vec3 v) {
  return {v.x, v.y, v.z};
}
inline btQuaternion to_bt(glm::quat q) {
  return {q.x, q.y, q.z, q.w};
}
inline btTransform to_bt(glm::vec3 position, glm::quat rotation) {
  return btTransform(to_bt(rotation), to_bt(position));
}
inline glm::vec3 to_glm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline glm::quat to_glm(const btQuaternion& q) {
  // glm's constructor takes w first, while Bullet's takes it last.
  return {q.w(), q.x(), q.y(), q.z()};
}

}  // namespace curb
