#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace curb {

class Runtime;

// A triangle mesh in its object's own space: three indices a triangle.
struct MeshShape {
  std::span<const glm::vec3> positions;
  std::span<const std::uint32_t> indices;
};

// One thing the 3D pass draws this frame. The shape's data stays owned by the
// scene and is read within the frame only.
struct DrawItem {
  glm::mat4 model{1};
  MeshShape shape;
  glm::vec4 color{0.80f, 0.66f, 0.46f, 1};
};

// A box one unit wide centred on its origin: what an object with a mesh is
// drawn as until its vertices can be read.
const MeshShape& unit_box();

// Every object shown in the hierarchy whose component named "Mesh" is
// enabled, in scene order, drawn with its object's transform.
std::vector<DrawItem> collect_draw_items(const Runtime& runtime);

}  // namespace curb
