/*
 * Pairs each shown mesh's geometry with its object's transform for the 3D pass, handing out spans
 * instead of copying vertices, so the items must not outlive the meshes' data or be kept while it
 * changes.
 */
#include "engine/render/draw_list.h"

#include <array>

#include "engine/core/runtime.h"
#include "engine/physics/mesh.h"

namespace curb {

const DrawShape& unit_box() {
  static const std::array<glm::vec3, 8> positions = {{
      {-0.5f, -0.5f, -0.5f},
      {0.5f, -0.5f, -0.5f},
      {0.5f, 0.5f, -0.5f},
      {-0.5f, 0.5f, -0.5f},
      {-0.5f, -0.5f, 0.5f},
      {0.5f, -0.5f, 0.5f},
      {0.5f, 0.5f, 0.5f},
      {-0.5f, 0.5f, 0.5f},
  }};
  // Each triangle winds counter-clockwise seen from outside, so the cross product of its edges
  // points outwards. Shading depends on that, as the box brings no normals.
  static const std::array<std::uint32_t, 36> indices = {{
      0, 2, 1, 0, 3, 2,  // back (-z)
      4, 5, 6, 4, 6, 7,  // front (+z)
      0, 4, 7, 0, 7, 3,  // left (-x)
      1, 2, 6, 1, 6, 5,  // right (+x)
      3, 7, 6, 3, 6, 2,  // top (+y)
      0, 1, 5, 0, 5, 4,  // bottom (-y)
  }};
  // The spans view the static arrays above, so copies of the box stay valid after the call.
  static const DrawShape box{positions, indices, {}};
  return box;
}

std::vector<DrawItem> collect_draw_items(const Runtime& runtime) {
  std::vector<DrawItem> items;
  runtime.for_each_object([&](SceneObject& o) {
    if (o.destroy_pending() || !o.active_in_hierarchy()) return;
    const Mesh* mesh = o.get<Mesh>();
    if (!mesh || !mesh->enabled()) return;
    const DrawShape shape = mesh->indices().empty()
                                ? unit_box()
                                : DrawShape{mesh->vertices(), mesh->indices(), mesh->normals()};
    items.push_back(DrawItem{o.local_to_world(), shape, mesh->color, mesh});
  });
  return items;
}

}  // namespace curb
