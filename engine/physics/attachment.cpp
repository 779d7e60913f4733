#include "engine/physics/attachment.h"

#include <algorithm>

#include "engine/core/fault.h"
#include "engine/core/moved_objects.h"
#include "engine/core/scene_object.h"
#include "engine/physics/bullet_convert.h"

namespace curb {
namespace {

// Static colliders never meet each other; everything that moves meets everything.
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kStaticMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
constexpr int kMovingGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kMovingMask = btBroadphaseProxy::AllFilter;

// A dynamic body of no mass would be static to Bullet.
constexpr float kLeastMass = 1e-3f;

// The search starts at the object itself and passes over a rigid body without a slot, so a body
// out of the world leaves its colliders to the next one up.
BodySlot* nearest_body(const SceneObject& from) {
  for (const SceneObject* o = &from; o; o = o->parent()) {
    if (RigidBody* rb = o->get<RigidBody>()) {
      if (BodySlot* slot = PhysicsAccess::slot(*rb)) return slot;
    }
  }
  return nullptr;
}

int depth_of(const SceneObject& object) {
  int depth = 0;
  for (const SceneObject* o = object.parent(); o; o = o->parent()) ++depth;
  return depth;
}

void remove_own(WorldState& w, ColliderSlot& s) {
  if (!s.object) return;
  // Waking reads the object's broadphase box, which is gone once the object is removed.
  if (!s.trigger) wake_around(w, *s.object);
  w.world.removeCollisionObject(s.object.get());
  ++w.membership;
  s.object.reset();
}

void make_own(WorldState& w, ColliderSlot& s) {
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(s.shape.shape.get());
  int flags = s.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  s.link = BulletLink{s.body, {&s}};
  s.link.layers = s.layer;
  s.link.senses = s.senses;
  object->setUserPointer(&s.link);
  // Static solids sleep like Bullet's own static bodies, tested only against
  // what moves; triggers stay awake to see sleeping bodies come and go.
  if (s.trigger || s.body) {
    object->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    object->forceActivationState(ISLAND_SLEEPING);
  }
  s.object = std::move(object);
  place_own(w, s, true);
  w.world.addCollisionObject(s.object.get(), s.body ? kMovingGroup : kStaticGroup,
                             s.body ? kMovingMask : kStaticMask);
  ++w.membership;
  if (!s.trigger) wake_around(w, *s.object);
}

// Gives the collider its shape and its place with `body` (none: static). A
// body's solid collider waits for the body to be rebuilt.
void join(WorldState& w, ColliderSlot& s, BodySlot* body) {
  const Collider& c = *s.collider;
  s.built_layer = c.layer.get();
  s.built_senses = c.senses.get();
  s.layer = w.layers.bit(s.built_layer);
  s.senses = c.is_trigger ? w.layers.mask(s.built_senses) : kEveryLayer;
  s.built_scale = c.object().lossy_scale();
  s.built_center = c.center;
  s.built_measures = c.measures();
  s.shape = c.make_shape(s.built_scale, body != nullptr);
  note_moved(w, s);
  s.body = body;
  s.trigger = c.is_trigger;
  if (body) body->members.push_back(&s);
  if (!body || s.trigger) make_own(w, s);
}

void attach(WorldState& w, ColliderSlot& s, BodySlot* body) {
  join(w, s, body);
  if (body && !s.trigger) rebuild_body(w, *body);
}

// Undoes attach in reverse: the collider's own object goes first, then its place in the body, and
// the shape last, once nothing in Bullet points at it.
void detach(WorldState& w, ColliderSlot& s) {
  remove_own(w, s);
  if (BodySlot* body = std::exchange(s.body, nullptr)) {
    std::erase(body->members, &s);
    // The compound lets go of the shape before the shape goes.
    if (!s.trigger) rebuild_body(w, *body);
  }
  s.shape = {};
}

bool wants_world(const Collider& c) {
  return c.enabled() && c.object().active_in_hierarchy();
}

// The volume of the bounding box in the shape's own frame, a cheap weight rather than the true
// volume: a sphere of radius 0.5 counts as 1, like a unit cube.
float volume_of(const btCollisionShape& shape) {
  btVector3 lo;
  btVector3 hi;
  shape.getAabb(btTransform::getIdentity(), lo, hi);
  const btVector3 d = hi - lo;
  return d.x() * d.y() * d.z();
}

void apply_settings(WorldState& w, BodySlot& b) {
  btRigidBody& r = *b.rigid;
  if (b.kinematic) {
    r.setMassProps(0, btVector3(0, 0, 0));
    // Mass 0 marks a body static; a kinematic one is moved by us instead.
    r.setCollisionFlags((r.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                        btCollisionObject::CF_KINEMATIC_OBJECT);
    r.setLinearVelocity(btVector3(0, 0, 0));
    r.setAngularVelocity(btVector3(0, 0, 0));
    r.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    // The mass is set before gravity below, because Bullet's setGravity turns the acceleration
    // into a force using the mass the body has at that moment.
    const float mass = std::max(b.mass, kLeastMass);
    btVector3 inertia(0, 0, 0);
    b.compound->calculateLocalInertia(mass, inertia);
    r.setCollisionFlags(r.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    r.setMassProps(mass, inertia);
    r.forceActivationState(ACTIVE_TAG);
    r.setDeactivationTime(0);
  }
  r.updateInertiaTensor();
  if (b.use_gravity) {
    r.setFlags(r.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    r.setGravity(w.world.getGravity());
  } else {
    // Without this flag, adding the body to the world would give it the world's gravity again.
    r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    r.setGravity(btVector3(0, 0, 0));
  }
}

void build_compound(BodySlot& b) {
  const SceneObject& o = b.body->object();
  const glm::quat to_body = glm::inverse(o.rotation());
  const glm::vec3 origin = o.position();
  struct Child {
    ColliderSlot* slot;
    glm::vec3 position;
    glm::quat rotation;
  };
  std::vector<Child> children;
  glm::vec3 weighted{0};
  float total = 0;
  for (ColliderSlot* s : b.members) {
    if (s->trigger) continue;
    const Collider& c = *s->collider;
    const SceneObject& co = c.object();
    const Child child{s, to_body * (co.transform_point(c.center) - origin),
                      to_body * co.rotation()};
    const float weight = volume_of(*s->shape.shape);
    weighted += child.position * weight;
    total += weight;
    children.push_back(child);
  }
  // The body turns about the middle of its shapes, not about its object's pivot.
  b.centre_of_mass = total > 0 ? weighted / total : glm::vec3(0);
  auto compound = std::make_unique<btCompoundShape>();
  b.link.colliders.clear();
  // A body of no solid shape (a ragdoll's bone while it is animated) is on no
  // layer: it meets nothing, and no sense reaches for it.
  b.link.layers = 0;
  for (const Child& child : children) {
    compound->addChildShape(to_bt(child.position - b.centre_of_mass, child.rotation),
                            child.slot->shape.shape.get());
    b.link.colliders.push_back(child.slot);
    b.link.layers |= child.slot->layer;
  }
  b.rigid->setCollisionShape(compound.get());
  b.compound = std::move(compound);
}

}  // namespace

// Visits whatever overlaps the object's broadphase box and activates the dynamic bodies found. An
// object that is not in the world has no proxy and wakes nothing.
void wake_around(WorldState& w, const btCollisionObject& object) {
  const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  if (!proxy) return;
  struct Waker : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* p) override {
      const auto* other = static_cast<const btCollisionObject*>(p->m_clientObject);
      BodySlot* body = link_of(*other).body;
      // A trigger's own object links to its body as well; comparing pointers lets only the rigid
      // body itself count as a hit.
      if (body && body->rigid.get() == other && body->dynamic()) body->rigid->activate(true);
      return true;
    }
  } waker;
  w.broadphase.aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, waker);
}

void place_own(WorldState& w, ColliderSlot& s, bool force) {
  // Its centre is checked by collider_changed first; its hierarchy here.
  if (!force && !s.moved) return;
  s.moved = false;
  const SceneObject& o = s.collider->object();
  const glm::vec3 position = o.transform_point(s.collider->center);
  const glm::quat rotation = o.rotation();
  if (!force && position == s.placed_position && rotation == s.placed_rotation) return;
  s.placed_position = position;
  s.placed_rotation = rotation;
  s.object->setWorldTransform(to_bt(position, rotation));
  s.link.moved_step = w.dispatcher.step();
  w.collider_placed_step = s.link.moved_step;
  // make_own places the object before adding it, so there is no box to update yet; Bullet computes
  // it on adding.
  if (!s.object->getBroadphaseHandle()) return;
  w.world.updateSingleAabb(s.object.get());
  // An own object with a body is a trigger, and a trigger holds nothing up, so only static solids
  // wake their neighbours.
  if (!s.trigger && !s.body) wake_around(w, *s.object);
}

void record_written(BodySlot& b) {
  const SceneObject& o = b.body->object();
  b.written_position = o.local_position();
  b.written_rotation = o.local_rotation();
  b.written_parent = o.parent();
}

void add_collider(WorldState& w, Collider& collider) {
  if (PhysicsAccess::slot(collider)) return;
  if (!w.layers.fit(collider.layer, collider.senses)) {
    throw Fault("more than 32 collision layers: " + collider.layer.get());
  }
  auto slot = std::make_unique<ColliderSlot>();
  slot->collider = &collider;
  std::uint32_t& id = PhysicsAccess::contact_id(collider);
  if (id == 0) id = w.next_contact_id++;
  slot->contact_id = id;
  slot->entered = w.next_entered++;
  ColliderSlot& s = *slot;
  w.colliders.push_back(std::move(slot));
  PhysicsAccess::slot(collider) = &s;
  MovedObjects::watch(collider.object());
  attach(w, s, nearest_body(collider.object()));
}

void remove_collider(WorldState& w, Collider& collider) {
  ColliderSlot* s = PhysicsAccess::slot(collider);
  if (!s) return;
  // Detaching comes before the slot is erased, since Bullet's object and the body's member list
  // both point into the slot.
  detach(w, *s);
  PhysicsAccess::slot(collider) = nullptr;
  MovedObjects::unwatch(collider.object());
  std::erase(w.moved_colliders, s);
  std::erase_if(w.colliders, [s](const auto& p) { return p.get() == s; });
}

bool collider_changed(const WorldState& w, ColliderSlot& s, bool settings_written) {
  const Collider& c = *s.collider;
  if (settings_written && (c.is_trigger != s.trigger || c.center.get() != s.built_center ||
                           c.measures() != s.built_measures || c.layer.get() != s.built_layer ||
                           c.senses.get() != s.built_senses)) {
    // A layer past the 32nd is refused when the collider next enters the world.
    return w.layers.fit(c.layer, c.senses);
  }
  // Nothing above it moved since it was built with this scale, or checked.
  if (!s.moved) return false;
  if (c.object().lossy_scale() != s.built_scale) return true;
  // A part of a body's shape is never placed on its own: its mark is taken
  // here, so that a body asleep costs no scale check.
  if (!s.object) s.moved = false;
  return false;
}

void reattach(WorldState& w, ColliderSlot& s) {
  detach(w, s);
  // The nearest body is looked up again, so a collider may come back on a different body than the
  // one it left.
  attach(w, s, nearest_body(s.collider->object()));
}

void add_body(WorldState& w, RigidBody& body) {
  if (PhysicsAccess::slot(body)) return;
  auto slot = std::make_unique<BodySlot>();
  BodySlot& b = *slot;
  b.body = &body;
  b.depth = depth_of(body.object());
  b.compound = std::make_unique<btCompoundShape>();
  // Mass 1 and the empty compound only satisfy the constructor; rebuild_body below replaces both.
  b.rigid = std::make_unique<btRigidBody>(
      btRigidBody::btRigidBodyConstructionInfo(1, nullptr, b.compound.get()));
  b.link.body = &b;
  b.rigid->setUserPointer(&b.link);
  b.rigid->setLinearVelocity(to_bt(PhysicsAccess::parked_velocity(body)));
  // Bodies stay sorted by depth, ancestors before descendants. upper_bound puts equals in order of
  // arrival: a new depth 1 among 0, 1, 2 lands just before the 2.
  const auto at =
      std::upper_bound(w.bodies.begin(), w.bodies.end(), b.depth,
                       [](int depth, const auto& other) { return depth < other->depth; });
  w.bodies.insert(at, std::move(slot));
  PhysicsAccess::slot(body) = &b;
  MovedObjects::watch(body.object());
  // Colliders already in the world for which this is now the nearest body.
  for (Collider* c : body.object().get_all_in_children<Collider>(true)) {
    ColliderSlot* s = PhysicsAccess::slot(*c);
    // Skips colliders out of the world, those already on this body and those with a nearer body in
    // between.
    if (!s || s->body == &b || nearest_body(c->object()) != &b) continue;
    detach(w, *s);
    join(w, *s, &b);
  }
  rebuild_body(w, b);
}

void remove_body(WorldState& w, RigidBody& body) {
  BodySlot* b = PhysicsAccess::slot(body);
  if (!b) return;
  // Kept on the component, because the Bullet body is destroyed below; add_body gives the velocity
  // back on return.
  PhysicsAccess::parked_velocity(body) = to_glm(b->rigid->getLinearVelocity());
  if (b->rigid->isInWorld()) {
    wake_around(w, *b->rigid);
    w.world.removeRigidBody(b->rigid.get());
    ++w.membership;
  }
  // Cleared before the members are attached again, so that nearest_body passes over this body and
  // finds the next one up.
  PhysicsAccess::slot(body) = nullptr;
  MovedObjects::unwatch(body.object());
  const std::vector<ColliderSlot*> members = std::move(b->members);
  for (ColliderSlot* s : members) {
    remove_own(w, *s);
    s->body = nullptr;
  }
  std::erase_if(w.bodies, [b](const auto& p) { return p.get() == b; });
  // Colliders that stay shown go on without this body; the others are on
  // their way out and leave with their own hidden hooks.
  for (ColliderSlot* s : members) {
    // The shape is released only now that the body and its compound, which pointed at it, are
    // gone.
    s->shape = {};
    if (wants_world(*s->collider)) attach(w, *s, nearest_body(s->collider->object()));
  }
}

// Shape, mass and flags change while the body is out of the world, and adding it again gives it a
// fresh broadphase box. The btRigidBody itself is kept, so a dynamic body keeps its velocity.
// Sleepers are woken around both the old place and the new one.
void rebuild_body(WorldState& w, BodySlot& b) {
  btRigidBody& rigid = *b.rigid;
  if (rigid.isInWorld()) {
    wake_around(w, rigid);
    w.world.removeRigidBody(&rigid);
  }
  const RigidBody& rb = *b.body;
  b.mass = rb.mass;
  b.kinematic = rb.is_kinematic;
  b.use_gravity = rb.use_gravity;
  b.still = false;
  build_compound(b);
  apply_settings(w, b);
  const SceneObject& o = rb.object();
  // Bullet's transform is that of the centre of mass, so the offset is turned with the object and
  // added to its pivot.
  const btTransform place = to_bt(o.position() + o.rotation() * b.centre_of_mass, o.rotation());
  rigid.setWorldTransform(place);
  rigid.setInterpolationWorldTransform(place);
  b.link.moved_step = w.dispatcher.step();
  w.world.addRigidBody(&rigid, kMovingGroup, kMovingMask);
  ++w.membership;
  wake_around(w, rigid);
  record_written(b);
}

}  // namespace curb
