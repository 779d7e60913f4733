#include "engine/render/draw_order.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <unordered_map>

namespace curb {
namespace {

// A slab no higher than a kerb and ten times as wide as it is high lies flat.
constexpr float kFlatHeight = 0.25f;
constexpr float kFlatWidths = 10;

// An edge from one corner to the next, by where the corners are: the faces of
// a built shape each have their own vertices, meeting their neighbours' at
// the same points.
struct Edge {
  glm::vec3 from;
  glm::vec3 to;
  bool operator==(const Edge&) const = default;
};

struct EdgeHash {
  std::size_t operator()(const Edge& e) const {
    std::size_t h = 0;
    for (const float f : {e.from.x, e.from.y, e.from.z, e.to.x, e.to.y, e.to.z}) {
      // -0 and 0 are one place.
      h = h * 1000003u ^ std::hash<std::uint32_t>()(std::bit_cast<std::uint32_t>(f + 0.0f));
    }
    return h;
  }
};

bool is_closed(const std::vector<SceneVertex>& triangles) {
  if (triangles.empty()) return false;
  std::unordered_map<Edge, int, EdgeHash> edges;
  float volume = 0;  // six times the enclosed volume, positive when the faces face out
  for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const std::array<glm::vec3, 3> p = {triangles[t].position, triangles[t + 1].position,
                                        triangles[t + 2].position};
    volume += glm::dot(p[0], glm::cross(p[1], p[2]));
    for (int i = 0; i < 3; ++i) ++edges[Edge{p[i], p[(i + 1) % 3]}];
  }
  if (volume <= 0) return false;
  return std::all_of(edges.begin(), edges.end(), [&](const auto& entry) {
    if (entry.second != 1) return false;
    const auto back = edges.find(Edge{entry.first.to, entry.first.from});
    return back != edges.end() && back->second == 1;
  });
}

struct WorldBox {
  glm::vec3 low{1e30f};
  glm::vec3 high{-1e30f};
};

WorldBox world_box(const MeshExtent& e, const glm::mat4& model) {
  WorldBox box;
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner((i & 1) ? e.high.x : e.low.x, (i & 2) ? e.high.y : e.low.y,
                           (i & 4) ? e.high.z : e.low.z);
    const glm::vec3 p(model * glm::vec4(corner, 1));
    box.low = glm::min(box.low, p);
    box.high = glm::max(box.high, p);
  }
  return box;
}

bool lies_flat_below(const WorldBox& box, glm::vec3 eye) {
  const glm::vec3 size = box.high - box.low;
  return size.y <= kFlatHeight && std::max(size.x, size.z) >= kFlatWidths * size.y &&
         box.high.y < eye.y;
}

}  // namespace

MeshExtent extent_of(const std::vector<SceneVertex>& triangles) {
  MeshExtent e;
  if (triangles.empty()) return e;
  e.low = e.high = triangles.front().position;
  for (const SceneVertex& v : triangles) {
    e.low = glm::min(e.low, v.position);
    e.high = glm::max(e.high, v.position);
  }
  e.sphere.centre = (e.low + e.high) * 0.5f;
  for (const SceneVertex& v : triangles) {
    e.sphere.radius = std::max(e.sphere.radius, glm::distance(e.sphere.centre, v.position));
  }
  e.closed = is_closed(triangles);
  return e;
}

std::vector<OpaqueDraw> opaque_draws(std::span<const Placement> placements,
                                     const glm::mat4& view_projection, glm::vec3 eye,
                                     float farthest) {
  struct Seen {
    OpaqueDraw draw;
    bool flat;
    float top;
    float distance;
  };
  std::vector<Seen> seen;
  const Frustum view(view_projection);
  // Nothing nearer than this to a mesh can cut it open to the eye.
  const float reach = corner_reach(view_projection, eye, -1);
  for (std::size_t i = 0; i < placements.size(); ++i) {
    const Placement& p = placements[i];
    const Sphere around = world_sphere(p.extent->sphere, p.model);
    if (!view.sees(around.centre, around.radius)) continue;
    if (glm::distance(eye, around.centre) - around.radius > farthest) continue;
    const WorldBox box = world_box(*p.extent, p.model);
    const float distance = glm::distance(eye, glm::clamp(eye, box.low, box.high));
    OpaqueDraw draw{i, p.extent->closed && distance > reach,
                    glm::determinant(view_projection * p.model) > 0};
    seen.push_back(Seen{draw, lies_flat_below(box, eye), box.high.y, distance});
  }
  std::stable_sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) {
    if (a.flat != b.flat) return !a.flat;
    if (a.flat && a.top != b.top) return a.top > b.top;
    return a.distance < b.distance;
  });
  std::vector<OpaqueDraw> draws;
  draws.reserve(seen.size());
  for (const Seen& s : seen) draws.push_back(s.draw);
  return draws;
}

}  // namespace curb
