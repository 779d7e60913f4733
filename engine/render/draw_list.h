#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace curb {

class Mesh;
class Runtime;

// A triangle mesh in its object's own space: three indices a triangle, and one
// normal a position or none at all.
struct DrawShape {
  std::span<const glm::vec3> positions;
  std::span<const std::uint32_t> indices;
  std::span<const glm::vec3> normals;
};

// One thing the 3D pass draws this frame. The shape's data stays owned by the
// scene and is read within the frame only.
struct DrawItem {
  glm::mat4 model{1};
  DrawShape shape;
  glm::vec4 color{0.80f, 0.66f, 0.46f, 1};
  const Mesh* mesh = nullptr;  // where the shape comes from, for its copy on the card
};

// A box one unit wide centred on its origin, with no normals: what a mesh
// that holds no triangles is drawn as, so the object is still seen.
const DrawShape& unit_box();

// Every object shown in the hierarchy with an enabled Mesh, in scene order:
// the mesh's own triangles and colour, with its object's transform.
std::vector<DrawItem> collect_draw_items(const Runtime& runtime);

}  // namespace curb
