#pragma once

#include <memory>

#include <btBulletCollisionCommon.h>

namespace curb {

// A collider's Bullet shape, owning what it reads from (a mesh's triangles). Shared: colliders
// of the same static mesh use one shape (see MeshShapeCache).
struct ColliderShape {
  std::shared_ptr<btCollisionShape> shape;
};

}  // namespace curb
