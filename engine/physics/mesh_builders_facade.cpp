#include <algorithm>
#include <cmath>

#include "engine/physics/mesh_builder_parts.h"
#include "engine/physics/mesh_builders.h"

namespace curb {
namespace {

using namespace mesh_parts;

constexpr float kFloorHeight = 3;
constexpr float kBayWidth = 3;
constexpr glm::vec2 kWindow{1.3f, 1.5f};
constexpr glm::vec2 kDoor{1.4f, 2.4f};
// Out from the wall, so the panes never flicker against it.
constexpr float kWindowProud = 0.03f;
constexpr float kDoorProud = 0.06f;

enum class Opening { Window, Door };

struct Wall {
  glm::vec3 normal;  // outward
  glm::vec3 along;   // along × up is the normal
};

constexpr Wall kWalls[] = {{{1, 0, 0}, {0, 0, -1}},
                           {{-1, 0, 0}, {0, 0, 1}},
                           {{0, 0, 1}, {1, 0, 0}},
                           {{0, 0, -1}, {-1, 0, 0}}};

int count_of(float length, float unit) {
  return std::max(1, static_cast<int>(std::floor(length / unit)));
}

// Calls `add(kind, centre, half_along, half_up, normal)` for every opening of
// a building of `size`: a floor every three metres (what is left at the top is
// its parapet), a bay every three metres of wall, the ground floor's middle
// bay a door.
template <class F>
void each_opening(glm::vec3 size, F&& add) {
  const glm::vec3 h = size * 0.5f;
  const int floors = count_of(size.y, kFloorHeight);
  for (const Wall& wall : kWalls) {
    const float length = std::abs(glm::dot(wall.along, size));
    const float depth = std::abs(glm::dot(wall.normal, h));
    const int bays = count_of(length, kBayWidth);
    const float bay = length / static_cast<float>(bays);
    for (int floor = 0; floor < floors; ++floor) {
      const float floor_y = -h.y + kFloorHeight * static_cast<float>(floor);
      for (int b = 0; b < bays; ++b) {
        const float along = -length * 0.5f + bay * (static_cast<float>(b) + 0.5f);
        const bool door = floor == 0 && b == bays / 2;
        const glm::vec2 extent =
            door ? kDoor : glm::vec2(std::min(kWindow.x, bay * 0.6f), kWindow.y);
        const float bottom = door ? floor_y : floor_y + 0.9f;
        const float proud = door ? kDoorProud : kWindowProud;
        const glm::vec3 centre = wall.normal * (depth + proud) + wall.along * along +
                                 glm::vec3(0, bottom + extent.y * 0.5f, 0);
        add(door ? Opening::Door : Opening::Window, centre, wall.along * (extent.x * 0.5f),
            glm::vec3(0, extent.y * 0.5f, 0));
      }
    }
  }
}

MeshData openings(glm::vec3 size, Opening kind) {
  MeshData mesh;
  each_opening(size, [&](Opening k, glm::vec3 centre, glm::vec3 u, glm::vec3 v) {
    if (k == kind) add_quad(mesh, centre, u, v);
  });
  return mesh;
}

}  // namespace

double facade_vertex_count(glm::vec3 size) {
  const auto count = [](double length, double unit) {
    return std::max(1.0, std::floor(length / unit));
  };
  const double floors = count(size.y, kFloorHeight);
  const double bays = count(std::abs(size.x), kBayWidth) + count(std::abs(size.z), kBayWidth);
  return 4 * floors * 2 * bays;
}

MeshData facade_windows_mesh(glm::vec3 size) {
  return openings(size, Opening::Window);
}

MeshData facade_doors_mesh(glm::vec3 size) {
  return openings(size, Opening::Door);
}

}  // namespace curb
