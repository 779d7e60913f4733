#include "engine/render/scene_batch.h"

namespace curb {

void append_triangles(const DrawItem& item, std::vector<SceneVertex>& out) {
  const MeshShape& s = item.shape;
  const std::size_t count = s.positions.size();
  for (std::size_t t = 0; t + 2 < s.indices.size(); t += 3) {
    const std::uint32_t i0 = s.indices[t], i1 = s.indices[t + 1], i2 = s.indices[t + 2];
    if (i0 >= count || i1 >= count || i2 >= count) continue;
    const glm::vec3 a = glm::vec3(item.model * glm::vec4(s.positions[i0], 1));
    const glm::vec3 b = glm::vec3(item.model * glm::vec4(s.positions[i1], 1));
    const glm::vec3 c = glm::vec3(item.model * glm::vec4(s.positions[i2], 1));
    const glm::vec3 cross = glm::cross(b - a, c - a);
    const float length = glm::length(cross);
    if (length <= 0) continue;
    const glm::vec3 normal = cross / length;
    for (const glm::vec3& p : {a, b, c}) out.push_back(SceneVertex{p, normal, item.color});
  }
}

std::vector<SceneVertex> ground_plane(int half_size) {
  const glm::vec4 ground{0.34f, 0.36f, 0.34f, 1};
  const float h = static_cast<float>(half_size);
  const glm::vec3 up{0, 1, 0};
  const glm::vec3 a{-h, 0, -h}, b{h, 0, -h}, c{h, 0, h}, d{-h, 0, h};
  std::vector<SceneVertex> plane;
  for (const glm::vec3& p : {a, b, c, a, c, d}) plane.push_back(SceneVertex{p, up, ground});
  return plane;
}

std::vector<SceneVertex> ground_grid(int half_size) {
  const glm::vec4 line{0.44f, 0.46f, 0.44f, 1};
  const glm::vec4 axis{0.62f, 0.64f, 0.62f, 1};
  const float h = static_cast<float>(half_size);
  std::vector<SceneVertex> lines;
  for (int i = -half_size; i <= half_size; ++i) {
    const float at = static_cast<float>(i);
    const glm::vec4 color = i == 0 ? axis : line;
    lines.push_back(SceneVertex{{at, 0, -h}, {}, color});
    lines.push_back(SceneVertex{{at, 0, h}, {}, color});
    lines.push_back(SceneVertex{{-h, 0, at}, {}, color});
    lines.push_back(SceneVertex{{h, 0, at}, {}, color});
  }
  return lines;
}

}  // namespace curb
