#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include <glm/glm.hpp>

namespace curb::testing {

// Where the way from `a` to `b` (0 at a, 1 at b) is inside the box from `low` to `high` on every
// axis at once: from `enter` to `leave`, an empty stretch (enter past leave) when it passes by;
// nothing when it runs along an axis outside the box.
struct Stretch {
  float enter;
  float leave;
};

template <glm::length_t N>
std::optional<Stretch> stretch_inside(glm::vec<N, float> a, glm::vec<N, float> b,
                                      glm::vec<N, float> low, glm::vec<N, float> high) {
  Stretch s{0, 1};
  for (glm::length_t axis = 0; axis < N; ++axis) {
    const float d = b[axis] - a[axis];
    if (std::abs(d) < 1e-6f) {
      if (a[axis] < low[axis] || a[axis] > high[axis]) return std::nullopt;
      continue;
    }
    float near = (low[axis] - a[axis]) / d;
    float far = (high[axis] - a[axis]) / d;
    if (near > far) std::swap(near, far);
    s.enter = std::max(s.enter, near);
    s.leave = std::min(s.leave, far);
  }
  return s;
}

}  // namespace curb::testing
