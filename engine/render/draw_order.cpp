#include "engine/render/draw_order.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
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
    const glm::vec3 p(model * glm::vec4(box_corner(e.low, e.high, i), 1));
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

// The area of the triangles lying at the top of the box, facing up or down,
// against the box's own from above.
bool has_level_top(const std::vector<SceneVertex>& triangles, glm::vec3 low, glm::vec3 high) {
  const float box = (high.x - low.x) * (high.z - low.z);
  if (box <= 0) return false;
  float top = 0;
  for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const glm::vec3 a = triangles[t].position, b = triangles[t + 1].position,
                    c = triangles[t + 2].position;
    if (a.y != high.y || b.y != high.y || c.y != high.y) continue;
    top += std::abs(glm::cross(b - a, c - a).y) * 0.5f;
  }
  return std::abs(top - box) <= box * 1e-4f;
}

// A model that keeps up up and turns a level face into a level face no
// larger than the box around it: one turned about y by right angles only.
bool keeps_level(const glm::mat4& model, const MeshExtent& e) {
  constexpr float kSlack = 1e-4f;
  const glm::vec3 x(model[0]), y(model[1]), z(model[2]);
  if (y.y <= 0) return false;
  const float lean = std::abs(x.y) + std::abs(z.y) + std::abs(y.x) + std::abs(y.z);
  if (lean > kSlack * (glm::length(x) + glm::length(z))) return false;
  const glm::vec3 size = e.high - e.low;
  const float own = size.x * size.z * std::abs(x.x * z.z - x.z * z.x);
  const float across = (std::abs(x.x) * size.x + std::abs(z.x) * size.z) *
                       (std::abs(x.z) * size.x + std::abs(z.z) * size.z);
  return std::abs(across - own) <= own * kSlack;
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
  e.level_top = has_level_top(triangles, e.low, e.high);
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

bool ground_hidden(std::span<const Placement> placements, glm::vec3 eye, glm::vec2 centre,
                   float half) {
  return std::any_of(placements.begin(), placements.end(), [&](const Placement& p) {
    if (!p.extent->level_top || !keeps_level(p.model, *p.extent)) return false;
    const WorldBox box = world_box(*p.extent, p.model);
    return box.high.y >= 0 && box.high.y < eye.y && box.low.x <= centre.x - half &&
           box.high.x >= centre.x + half && box.low.z <= centre.y - half &&
           box.high.z >= centre.y + half;
  });
}

}  // namespace curb
