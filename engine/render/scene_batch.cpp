/*
 * Flattens draw items into unindexed triangle vertices in world space, and builds the ground's
 * plane and grid in the same vertex format. Each item's positions go through its model matrix, and
 * its normals through a matrix derived from that, with the triangle's own face normal as the
 * fallback. Triangles are appended to the caller's vector, so several items can share one batch.
 */
#include "engine/render/scene_batch.h"

#include <array>
#include <optional>

namespace curb {

namespace {

// Turns the mesh's own normals as the model turns its positions; none when the
// mesh has none to give or the model flattens it.
std::optional<glm::mat3> normal_matrix(const DrawItem& item) {
  if (item.shape.normals.size() != item.shape.positions.size()) return std::nullopt;
  const glm::mat3 m(item.model);
  if (glm::determinant(m) == 0) return std::nullopt;
  // The inverse transpose keeps normals perpendicular under uneven scaling. Stretching x by 2
  // turns a slope along (1, -1, 0) into (2, -1, 0), and its normal (1, 1, 0) into (0.5, 1, 0),
  // still at a right angle.
  return glm::transpose(glm::inverse(m));
}

// A zero normal has no direction to normalise, so the face normal `flat` stands in for it.
glm::vec3 turned(const glm::mat3& m, glm::vec3 normal, glm::vec3 flat) {
  const glm::vec3 n = m * normal;
  const float length = glm::length(n);
  return length > 0 ? n / length : flat;
}

}  // namespace

void append_triangles(const DrawItem& item, std::vector<SceneVertex>& out) {
  const DrawShape& s = item.shape;
  const std::size_t count = s.positions.size();
  const std::optional<glm::mat3> normals = normal_matrix(item);
  // One or two indices left over at the end form no triangle and are ignored.
  for (std::size_t t = 0; t + 2 < s.indices.size(); t += 3) {
    const std::array<std::uint32_t, 3> corner = {s.indices[t], s.indices[t + 1], s.indices[t + 2]};
    // An index past the positions drops its triangle alone; the rest of the mesh is still drawn.
    if (corner[0] >= count || corner[1] >= count || corner[2] >= count) continue;
    std::array<glm::vec3, 3> p;
    for (int i = 0; i < 3; ++i) p[i] = glm::vec3(item.model * glm::vec4(s.positions[corner[i]], 1));
    const glm::vec3 cross = glm::cross(p[1] - p[0], p[2] - p[0]);
    const float length = glm::length(cross);
    // A triangle with no area has no face normal, and dividing by its length would give NaNs.
    if (length <= 0) continue;
    const glm::vec3 flat = cross / length;
    for (int i = 0; i < 3; ++i) {
      const glm::vec3 n = normals ? turned(*normals, s.normals[corner[i]], flat) : flat;
      out.push_back(SceneVertex{p[i], n, item.color});
    }
  }
}

std::vector<SceneVertex> ground_plane(int half_size) {
  const glm::vec4 ground{0.34f, 0.36f, 0.34f, 1};
  const float h = static_cast<float>(half_size);
  const glm::vec3 up{0, 1, 0};
  const glm::vec3 a{-h, 0, -h}, b{h, 0, -h}, c{h, 0, h}, d{-h, 0, h};
  std::vector<SceneVertex> plane;
  // Two triangles share the diagonal from a to c, covering a square 2 * half_size wide at height
  // 0.
  for (const glm::vec3& p : {a, b, c, a, c, d}) plane.push_back(SceneVertex{p, up, ground});
  return plane;
}

std::vector<SceneVertex> ground_grid(int half_size) {
  const glm::vec4 line{0.44f, 0.46f, 0.44f, 1};
  const glm::vec4 axis{0.62f, 0.64f, 0.62f, 1};
  const float h = static_cast<float>(half_size);
  std::vector<SceneVertex> lines;
  // Lines lie one unit apart in both directions. A half_size of 2 gives five each way, which is 20
  // vertices, with the two through the origin in the lighter axis colour.
  for (int i = -half_size; i <= half_size; ++i) {
    const float at = static_cast<float>(i);
    const glm::vec4 color = i == 0 ? axis : line;
    // The empty braces leave the normal at zero, as a line has no face to light.
    lines.push_back(SceneVertex{{at, 0, -h}, {}, color});
    lines.push_back(SceneVertex{{at, 0, h}, {}, color});
    lines.push_back(SceneVertex{{-h, 0, at}, {}, color});
    lines.push_back(SceneVertex{{h, 0, at}, {}, color});
  }
  return lines;
}

}  // namespace curb
