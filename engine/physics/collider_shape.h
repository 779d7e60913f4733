#pragma once

#include <memory>

#include <btBulletCollisionCommon.h>

namespace curb {

// A collider's Bullet shape and what it reads from.
struct ColliderShape {
  // Declared first so the shape goes before the triangles it reads.
  std::unique_ptr<btTriangleMesh> triangles;
  std::unique_ptr<btCollisionShape> shape;
};

}  // namespace curb
