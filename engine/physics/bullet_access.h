#pragma once

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>

namespace curb {

class RigidBody;

// For engine pieces that drive Bullet themselves, such as the kits' raycast car:
// the Bullet side of a rigid body. Everything else speaks RigidBody and the
// colliders; this header is the one public way in to Bullet's objects.
struct BulletBody {
  // Null while the body is out of the world (hidden, disabled). The pointer
  // holds only until the body next leaves the world: fetch it again every step
  // rather than keeping it, and never hand it to Bullet for longer than a call.
  btRigidBody* rigid = nullptr;
  // The world it is in; null with `rigid`.
  btDiscreteDynamicsWorld* world = nullptr;
  // Where Bullet's body sits in its object's unscaled frame: the middle of its
  // shapes, which the body turns about. Changes when colliders come or go.
  glm::vec3 centre_of_mass{0};
};

BulletBody bullet_body(RigidBody& body);

}  // namespace curb
