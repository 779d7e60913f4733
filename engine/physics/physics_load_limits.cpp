/*
 * Tallies the colliders, bodies and mesh vertices a scene description asks for and reports the
 * objects that pass the limits. The tally is fed one component at a time and only records; judging
 * waits for finish, because a facade or a mesh collider needs the mesh of its object, which may
 * come later. The crowding check then gives each dynamic body one world-space box around its shown
 * colliders and sweeps those boxes for overlaps, without building any Bullet shape.
 */
#include "engine/physics/physics_load_limits.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/facade.h"
#include "engine/physics/mesh.h"
#include "engine/physics/mesh_builders.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"

namespace curb {
namespace {

struct Box {
  // Starts inside out, so the first take sets both corners, and a box that took nothing overlaps
  // nothing.
  glm::vec3 lo{std::numeric_limits<float>::max()};
  glm::vec3 hi{std::numeric_limits<float>::lowest()};

  void take(glm::vec3 p) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  void take(const Box& b) {
    lo = glm::min(lo, b.lo);
    hi = glm::max(hi, b.hi);
  }
  // Boxes that only touch do not overlap: props set side by side are sound.
  bool overlaps(const Box& b) const {
    return glm::all(glm::lessThan(lo, b.hi)) && glm::all(glm::lessThan(b.lo, hi));
  }
};

// A collider as the file sets it: its shape's half extents about its centre, in its object's
// space. A mesh collider's come from its object's mesh.
struct ColliderAtLoad {
  std::size_t object;
  glm::vec3 center;
  // Empty for a collider that is not a box, sphere or capsule; world_box then looks up the mesh.
  std::optional<glm::vec3> half;
};

// The half extents of a mesh's built shape, read from its measures.
glm::vec3 mesh_half(const Mesh& m) {
  switch (m.shape) {
    case MeshShape::Cylinder:
    case MeshShape::Marker:
      return {m.radius, std::max(m.height, m.radius) * 0.5f, m.radius};
    case MeshShape::Sphere:
      return glm::vec3(m.radius);
    default:
      return glm::abs(m.size) * 0.5f;
  }
}

class PhysicsTally : public LoadTally {
 public:
  void add(const Component& c, std::size_t object) override {
    if (const auto* body = dynamic_cast<const RigidBody*>(&c)) {
      // Kinematic bodies are kept too, as false: they still claim the colliders below them.
      dynamic_[object] = !body->is_kinematic;
    } else if (const auto* collider = dynamic_cast<const Collider*>(&c)) {
      add_collider(*collider, object);
    } else if (const auto* mesh = dynamic_cast<const Mesh*>(&c)) {
      meshes_[object] = {mesh_half(*mesh), mesh->size, mesh->center};
      count_vertices(built_vertex_count(*mesh), object);
    } else if (dynamic_cast<const Facade*>(&c)) {
      facades_.push_back(object);
    }
  }

  std::vector<SceneIssue> finish(const SceneDescription& description) override {
    // A facade fits the mesh of its own object, whichever comes first in the file.
    for (const std::size_t object : facades_) {
      // A facade on an object without a mesh adds no vertices.
      const auto mesh = meshes_.find(object);
      if (mesh != meshes_.end()) count_vertices(facade_vertex_count(mesh->second.size), object);
    }
    std::vector<SceneIssue> issues;
    const auto at = [&](std::size_t object, std::string message) {
      const Origin& where = description.objects[object].where;
      issues.push_back(
          {description.file_of(where), description.path_of(where), std::move(message)});
    };
    if (colliders_.size() > kMaxSceneColliders) {
      // Index kMaxSceneColliders is the first collider past the limit, so the issue points at the
      // 5001st one added.
      at(colliders_[kMaxSceneColliders].object,
         "more than " + std::to_string(kMaxSceneColliders) + " colliders in one scene");
    }
    if (vertices_past_) {
      // The cast makes the number print whole; to_string on a double would add six decimals.
      at(*vertices_past_, "more than " + std::to_string(static_cast<long>(kMaxSceneMeshVertices)) +
                              " mesh vertices in one scene");
    }
    if (const auto crowded = crowded_body(description)) {
      at(*crowded, "a dynamic body that starts inside more than " +
                       std::to_string(kMaxBodiesInsideABody) +
                       " other dynamic bodies (their colliders overlap where the scene places "
                       "them); move them apart");
    }
    return issues;
  }

 private:
  // The size is for facades; half and center stand in for a mesh collider's own extents.
  struct MeshAtLoad {
    glm::vec3 half, size, center;
  };

  void add_collider(const Collider& c, std::size_t object) {
    ColliderAtLoad at{object, c.center, std::nullopt};
    if (const auto* box = dynamic_cast<const BoxCollider*>(&c)) {
      at.half = glm::abs(box->size.get()) * 0.5f;
    } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
      at.half = glm::vec3(std::abs(sphere->radius));
    } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
      const float r = std::abs(capsule->radius);
      // Never shorter than its sphere: radius 0.5 with height 0.6 gives a half height of 0.5, not
      // 0.3.
      at.half = glm::vec3(r, std::max(std::abs(capsule->height) * 0.5f, r), r);
    }
    colliders_.push_back(at);
  }

  // Sums in double, so huge measures cannot wrap an integer round to a small count. Only the first
  // object to cross the limit is kept; facades are counted in finish, after every mesh.
  void count_vertices(double count, std::size_t object) {
    vertices_ += count;
    if (vertices_ > kMaxSceneMeshVertices && !vertices_past_) vertices_past_ = object;
  }

  // The first dynamic body found inside more than the limit of others, by its object.
  std::optional<std::size_t> crowded_body(const SceneDescription& description) const {
    const std::vector<glm::mat4> world = world_at_load(description);
    const std::vector<bool> shown = shown_at_load(description);
    // Each object's body: the nearest rigid body on it or above it.
    std::vector<long> body_of(description.objects.size(), -1);
    // One pass is enough only while parents stand before their children in the description: the
    // parent's entry is read as already settled.
    for (std::size_t i = 0; i < body_of.size(); ++i) {
      const long parent = description.objects[i].parent;
      // Asks whether there is a body, not whether it is dynamic, so a kinematic body under a
      // dynamic one keeps its colliders out of the dynamic one's box.
      body_of[i] = dynamic_.count(i) ? static_cast<long>(i)
                   : parent < 0      ? -1
                                     : body_of[static_cast<std::size_t>(parent)];
    }
    std::unordered_map<std::size_t, Box> boxes;
    for (const ColliderAtLoad& c : colliders_) {
      const long body = body_of[c.object];
      // Colliders without a body, under a kinematic body or hidden at load don't count. The at
      // cannot throw, since body_of holds only -1 or keys of dynamic_.
      if (body < 0 || !dynamic_.at(static_cast<std::size_t>(body)) || !shown[c.object]) continue;
      if (const auto box = world_box(c, world[c.object]))
        boxes[static_cast<std::size_t>(body)].take(*box);
    }
    return first_crowded(boxes);
  }

  // The axis-aligned box around the collider's eight transformed corners. It can be larger than
  // the shape: a unit cube turned 45 degrees about y comes out about 1.41 wide in x and z.
  std::optional<Box> world_box(const ColliderAtLoad& c, const glm::mat4& world) const {
    glm::vec3 half{0}, center = c.center;
    if (c.half) {
      half = *c.half;
    } else {
      const auto mesh = meshes_.find(c.object);
      // A mesh collider whose object has no mesh has no extent to measure and is left out.
      if (mesh == meshes_.end()) return std::nullopt;
      half = mesh->second.half;
      center += mesh->second.center;
    }
    Box box;
    for (int corner = 0; corner < 8; ++corner) {
      // Each bit of the corner picks a side of one axis: corner 5, binary 101, is (1, -1, 1).
      const glm::vec3 sign{corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1};
      box.take(glm::vec3(world * glm::vec4(center + sign * half, 1)));
    }
    return box;
  }

  // A sweep along the axis the bodies spread most over, stopping at the first body past the
  // limit: a pile of any size costs no more than the limit's worth of pairs per body.
  static std::optional<std::size_t> first_crowded(
      const std::unordered_map<std::size_t, Box>& boxes) {
    struct Entry {
      std::size_t object;
      Box box;
    };
    std::vector<Entry> bodies;
    for (const auto& [object, box] : boxes) bodies.push_back({object, box});
    // With 16 bodies or fewer, none can be inside more than 15 others.
    if (bodies.size() <= kMaxBodiesInsideABody) return std::nullopt;
    Box spread;
    // Measures the spread of the centres, so one very long body does not choose the axis by its
    // size alone.
    for (const Entry& e : bodies) spread.take((e.box.lo + e.box.hi) * 0.5f);
    const glm::vec3 extent = spread.hi - spread.lo;
    const int axis = extent.x >= extent.y && extent.x >= extent.z ? 0
                     : extent.y >= extent.z                       ? 1
                                                                  : 2;
    std::sort(bodies.begin(), bodies.end(), [&](const Entry& a, const Entry& b) {
      // The map has no fixed order; breaking ties by object makes the same scene name the same
      // body every time.
      return a.box.lo[axis] != b.box.lo[axis] ? a.box.lo[axis] < b.box.lo[axis]
                                              : a.object < b.object;
    });
    std::vector<std::size_t> inside(bodies.size(), 0);
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      // Later boxes start no earlier than this one, so a box that ends here can meet none of them.
      // Ending exactly at the start counts as ended, as in overlaps.
      std::erase_if(
          open, [&](std::size_t j) { return bodies[j].box.hi[axis] <= bodies[i].box.lo[axis]; });
      for (const std::size_t j : open) {
        if (!bodies[i].box.overlaps(bodies[j].box)) continue;
        // Each overlapping pair is met once and counts for both bodies. With 18 bodies at one
        // spot, the first has 16 others after the 17th is taken; the 18th makes it 17, and the
        // first is returned.
        if (++inside[j] > kMaxBodiesInsideABody) return bodies[j].object;
        if (++inside[i] > kMaxBodiesInsideABody) return bodies[i].object;
      }
      open.push_back(i);
    }
    return std::nullopt;
  }

  std::unordered_map<std::size_t, bool> dynamic_;
  std::vector<ColliderAtLoad> colliders_;
  std::unordered_map<std::size_t, MeshAtLoad> meshes_;
  std::vector<std::size_t> facades_;
  double vertices_ = 0;
  std::optional<std::size_t> vertices_past_;
};

}  // namespace

// The types named here are the ones PhysicsTally::add looks for, so a new collider type needs a
// place in both. Each call of the factory makes a fresh tally with its counts at zero.
LoadLimit physics_load_limit() {
  return {{RigidBody::kTypeName, BoxCollider::kTypeName, SphereCollider::kTypeName,
           CapsuleCollider::kTypeName, MeshCollider::kTypeName, Mesh::kTypeName, Facade::kTypeName},
          [] { return std::make_unique<PhysicsTally>(); }};
}

}  // namespace curb
