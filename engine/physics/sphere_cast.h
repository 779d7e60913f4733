#pragma once

#include <functional>
#include <optional>

#include <glm/glm.hpp>

namespace curb {

class Collider;
class Runtime;

// What a sphere moved along a line meets first.
struct SphereHit {
  // How far along the line, 0 at its start and 1 at its end.
  float fraction = 1;
  // Where the sphere's centre stands when it touches, and the surface's normal
  // there, pointing back at the sphere.
  glm::vec3 centre{0};
  glm::vec3 normal{0};
  Collider* collider = nullptr;
};

// Which colliders a cast may meet; by default every solid one.
using CastFilter = std::function<bool(const Collider&)>;

// Moves a sphere of `radius` from `from` to `to` through the physics world as
// its last step placed it, and answers the first collider the filter takes that
// it meets, or nothing. Colliders the sphere starts inside are not met, so
// whatever is already touching never holds it. A radius of 0 casts a ray.
std::optional<SphereHit> sphere_cast(Runtime& runtime, glm::vec3 from, glm::vec3 to, float radius,
                                     const CastFilter& filter = {});

}  // namespace curb
