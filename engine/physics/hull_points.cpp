#include "engine/physics/hull_points.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/physics/mesh_data.h"

namespace curb {
namespace {

// The 13 axes through a cube's faces, edges and corners, as a point's
// projections on them (unnormalised: only which point is farthest counts).
// Both ends of each axis are a direction.
constexpr std::size_t kAxes = 13;

std::array<float, kAxes> projections(glm::vec3 p) {
  const float xy = p.x + p.y;
  const float x_y = p.x - p.y;
  return {p.x,       p.y,       p.z,      xy,       x_y,       p.x + p.z, p.x - p.z,
          p.y + p.z, p.y - p.z, xy + p.z, xy - p.z, x_y + p.z, x_y - p.z};
}

bool before(const glm::vec3& a, const glm::vec3& b) {
  if (a.x != b.x) return a.x < b.x;
  if (a.y != b.y) return a.y < b.y;
  return a.z < b.z;
}

}  // namespace

std::vector<glm::vec3> hull_points(std::span<const glm::vec3> vertices, glm::vec3 scale) {
  std::vector<glm::vec3> points;
  if (vertices.empty()) return points;
  std::array<float, kAxes> most;
  std::array<float, kAxes> least;
  most.fill(-std::numeric_limits<float>::infinity());
  least.fill(std::numeric_limits<float>::infinity());
  std::array<std::size_t, kAxes> at_most{};
  std::array<std::size_t, kAxes> at_least{};
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const std::array<float, kAxes> p = projections(vertices[i] * scale);
    for (std::size_t a = 0; a < kAxes; ++a) {
      if (p[a] > most[a]) most[a] = p[a], at_most[a] = i;
      if (p[a] < least[a]) least[a] = p[a], at_least[a] = i;
    }
  }
  for (std::size_t i : at_most) points.push_back(vertices[i] * scale);
  for (std::size_t i : at_least) points.push_back(vertices[i] * scale);
  // One vertex can be the farthest several ways, and faces that meet at an
  // edge each have their own copy of its vertices.
  std::sort(points.begin(), points.end(), before);
  points.erase(std::unique(points.begin(), points.end()), points.end());
  return points;
}

float shrink_towards_middle(std::vector<glm::vec3>& points, float by, float most_share) {
  const Bounds bounds = bounds_of(points);
  const glm::vec3 half = bounds.size() * 0.5f;
  const float shrink = std::min(by, most_share * std::min({half.x, half.y, half.z}));
  if (!(shrink > 0)) return 0;
  const glm::vec3 middle = bounds.center();
  for (glm::vec3& p : points) {
    for (int k = 0; k < 3; ++k) {
      p[k] = p[k] > middle[k] ? std::max(p[k] - shrink, middle[k])
                              : std::min(p[k] + shrink, middle[k]);
    }
  }
  return shrink;
}

}  // namespace curb
