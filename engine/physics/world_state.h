#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/collision_layers.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/mesh_shape_cache.h"
#include "engine/physics/pair_dispatcher.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/stepped_world.h"

namespace curb {

class SceneObject;
struct BodySlot;
struct ColliderSlot;
struct WorldState;

// What one Bullet collision object stands for: the user pointer of every
// object we give Bullet, and the only way back from Bullet to our components.
struct BulletLink {
  // The body the object moves with; null for a static collider.
  BodySlot* body = nullptr;
  // Its colliders: one for a collider of its own, or a body's solid colliders
  // in the order of its compound shape's children.
  std::vector<ColliderSlot*> colliders;

  // The collider a contact point's shape index names. An object of one
  // collider answers for all its shape's parts (a mesh's triangles, say); a
  // body's compound names its child.
  ColliderSlot* at(int index) const {
    if (colliders.size() == 1) return colliders.front();
    if (index < 0 || static_cast<std::size_t>(index) >= colliders.size()) return nullptr;
    return colliders[static_cast<std::size_t>(index)];
  }

  // The last step before which it was placed (see PairDispatcher).
  std::uint32_t moved_step = 0;
  // The layers of its colliders, and those it senses: every layer for solids.
  LayerMask layers = kEveryLayer;
  LayerMask senses = kEveryLayer;
};

const BulletLink& link_of(const btCollisionObject& object);

// A collider in the world.
struct ColliderSlot {
  Collider* collider = nullptr;
  std::uint32_t contact_id = 0;
  // When it entered the world: its place in WorldState::colliders.
  std::uint64_t entered = 0;
  BodySlot* body = nullptr;
  // Its layer's bit, and the layers it senses: every layer for a solid.
  LayerMask layer = 0;
  LayerMask senses = kEveryLayer;
  // What the shape was made from, to see the collider change.
  bool trigger = false;
  std::string built_layer;
  std::vector<std::string> built_senses;
  glm::vec3 built_center{0};
  glm::vec3 built_scale{1};
  glm::vec4 built_measures{0};
  ColliderShape shape;
  // A Bullet object of its own: a static collider, or a trigger moving with its
  // body. A body's solid colliders are children of the body's compound instead.
  std::unique_ptr<btCollisionObject> object;
  BulletLink link;
  // Where `object` was last placed, in the world.
  glm::vec3 placed_position{0};
  glm::quat placed_rotation{1, 0, 0, 0};
  // Its object, or one above it, moved since `object` was last placed; for a
  // part of a body's shape, since its scale was last checked. Set only by
  // note_moved, which lists it.
  bool moved = false;
};

// A rigid body in the world.
struct BodySlot {
  RigidBody* body = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rigid;
  BulletLink link;
  // Every collider moving with it, solid or trigger.
  std::vector<ColliderSlot*> members;
  // Its centre of mass in its object's unscaled frame.
  glm::vec3 centre_of_mass{0};
  // The settings as applied to Bullet.
  float mass = 1;
  bool kinematic = false;
  bool use_gravity = true;
  // Its velocity through the last step: what contact reports measure.
  glm::vec3 step_velocity{0};
  // The object's transform as the last write-back left it; anything else means
  // game code moved it.
  glm::vec3 written_position{0};
  glm::quat written_rotation{1, 0, 0, 0};
  const SceneObject* written_parent = nullptr;
  // Kinematic: it stood still through the last step.
  bool still = false;
  // Its object, or one above it, moved: since the last step for a dynamic
  // body, since it fell asleep for a kinematic one.
  bool moved = true;
  int depth = 0;

  bool dynamic() const { return !kinematic; }
};

// Marks the collider moved and lists it, once.
inline void note_moved(WorldState& w, ColliderSlot& s);

// The components' side of the world, kept out of their public headers.
struct PhysicsAccess {
  static ColliderSlot*& slot(Collider& c) { return c.slot_; }
  static BodySlot*& slot(RigidBody& b) { return b.slot_; }
  static std::uint32_t& contact_id(Collider& c) { return c.contact_id_; }
  static glm::vec3& parked_velocity(RigidBody& b) { return b.velocity_; }
  static WorldState& state(PhysicsWorld& w) { return *w.state_; }
};

// Never pairs two static colliders, two solids that physics moves neither of,
// two parts of one body, nor a trigger with what it does not sense.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

struct WorldState {
  WorldState();
  ~WorldState();
  WorldState(const WorldState&) = delete;
  WorldState& operator=(const WorldState&) = delete;

  // Bullet's pair cache keeps a pointer to it until the very end.
  PairFilter filter;
  btDefaultCollisionConfiguration config;
  PairDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  SteppedWorld world{&dispatcher, &broadphase, &solver, &config};

  // Parents before children, so a write-back never moves a body already written.
  std::vector<std::unique_ptr<BodySlot>> bodies;
  std::vector<std::unique_ptr<ColliderSlot>> colliders;
  std::uint64_t next_entered = 0;
  // The colliders marked moved, each once.
  std::vector<ColliderSlot*> moved_colliders;
  // The last step before which a collider's own object was placed.
  std::uint32_t collider_placed_step = ~0u;
  std::uint32_t next_contact_id = 1;
  CollisionLayers layers;
  ContactTracker contacts;
  MeshShapeCache mesh_shapes;
  // Counts every object Bullet's world gains or loses. A step that neither
  // simulated nor changed it leaves every manifold as the last step's.
  std::uint32_t membership = 0;
  bool simulated = false;
  std::uint32_t collected_membership = 0;
  // `physics_settings_written` as the last step saw it.
  std::uint64_t settings_seen = 0;
};

// Whether each trigger of the two senses the other's layers.
inline bool senses_each_other(LayerMask layers_a, LayerMask senses_a, LayerMask layers_b,
                              LayerMask senses_b) {
  return (senses_a & layers_b) && (senses_b & layers_a);
}

inline void note_moved(WorldState& w, ColliderSlot& s) {
  if (s.moved) return;
  s.moved = true;
  w.moved_colliders.push_back(&s);
}

}  // namespace curb
