#include "engine/physics/contact_tracker.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/contact_dispatch.h"
#include "engine/physics/world_state.h"

namespace curb {
namespace {

bool under_physics(const ColliderSlot& s) {
  return s.body && s.body->dynamic();
}

bool is_trigger(const ColliderSlot& a, const ColliderSlot& b) {
  return a.trigger || b.trigger;
}

glm::vec3 velocity_of(const ColliderSlot& s) {
  return s.body ? s.body->step_velocity : glm::vec3(0);
}

SceneObject* body_object_of(const ColliderSlot& s) {
  SceneObject* body_object = s.body ? &s.body->body->object() : nullptr;
  return body_object == &s.collider->object() ? nullptr : body_object;
}

std::uint64_t key_of(std::uint32_t lower, std::uint32_t upper) {
  return (static_cast<std::uint64_t>(lower) << 32) | upper;
}

// A collider may have moved to another body since the pair began.
void refresh_body_object(Ref<SceneObject>& held, const ColliderSlot& s) {
  SceneObject* now = body_object_of(s);
  if (held.get_if() != now) held = Ref<SceneObject>(now);
}

bool hears(const SceneObject* o, ContactKind kind) {
  return o && o->hears(kind);
}

bool hears_solid(const SceneObject* o) {
  return hears(o, ContactKind::CollisionEnter) || hears(o, ContactKind::CollisionStay);
}

// Someone on this side (its collider's object, or its body's) hears solid contacts.
bool side_hears_solid(const ColliderSlot& s) {
  return hears_solid(&s.collider->object()) || (s.body && hears_solid(&s.body->body->object()));
}

// A solid pair someone on either side hears: its points are kept. Points cost
// a copy a step for every touching pair, and most (a prop on the road) have
// no one to hear them.
bool heard(const ColliderSlot& a, const ColliderSlot& b) {
  return !is_trigger(a, b) && (side_hears_solid(a) || side_hears_solid(b));
}

void measure_speeds(ContactPair& pair, const ColliderSlot& a, const ColliderSlot& b) {
  const glm::vec3 va = velocity_of(a);
  const glm::vec3 vb = velocity_of(b);
  pair.to_a.relative_velocity = vb - va;
  pair.to_b.relative_velocity = va - vb;
}

void deliver(Runtime& rt, ContactKind kind, const Ref<SceneObject>& object,
             const Ref<SceneObject>& body_object, const Contact& contact) {
  SceneObject* o = object.get_if();
  SceneObject* body = body_object.get_if();
  // Most pairs (a prop on the road) have no one on either side to tell.
  if (hears(o, kind) || hears(body, kind)) deliver_contact(rt, kind, o, body, contact);
}

}  // namespace

void ContactTracker::collect(btCollisionDispatcher& dispatcher) {
  hits_.clear();
  points_.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    const BulletLink& link0 = link_of(*m->getBody0());
    const BulletLink& link1 = link_of(*m->getBody1());
    // Most objects are one collider each: every point is of the same pair.
    if (link0.colliders.size() == 1 && link1.colliders.size() == 1) {
      add_manifold(*link0.colliders.front(), *link1.colliders.front(), *m);
      continue;
    }
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btManifoldPoint& point = m->getContactPoint(p);
      const ColliderSlot* s0 = link0.at(point.m_index0);
      const ColliderSlot* s1 = link1.at(point.m_index1);
      if (s0 && s1) add_point(*s0, *s1, point);
    }
  }
  // By pair, and within a pair in the order Bullet gave the points.
  std::sort(hits_.begin(), hits_.end(), [](const Hit& x, const Hit& y) {
    return x.key != y.key ? x.key < y.key : x.first < y.first;
  });
}

ContactTracker::Hit* ContactTracker::hit_for(const ColliderSlot& first, const ColliderSlot& second,
                                             bool& swap) {
  const bool trigger = is_trigger(first, second);
  // Solid pairs report only where physics moves one side.
  if (!trigger && !under_physics(first) && !under_physics(second)) return nullptr;
  swap = second.contact_id < first.contact_id;
  const ColliderSlot& a = swap ? second : first;
  const ColliderSlot& b = swap ? first : second;
  const std::uint64_t key = key_of(a.contact_id, b.contact_id);
  if (hits_.empty() || hits_.back().key != key) {
    // Triggers carry no points, nor pairs no one hears.
    hits_.push_back(Hit{key, &a, &b, static_cast<std::uint32_t>(points_.size()), 0, heard(a, b)});
  }
  return &hits_.back();
}

void ContactTracker::add_manifold(const ColliderSlot& first, const ColliderSlot& second,
                                  const btPersistentManifold& manifold) {
  bool swap = false;
  Hit* hit = hit_for(first, second, swap);
  if (!hit || !hit->heard) return;
  for (int p = 0; p < manifold.getNumContacts(); ++p) {
    take_point(*hit, swap, manifold.getContactPoint(p));
  }
}

void ContactTracker::add_point(const ColliderSlot& first, const ColliderSlot& second,
                               const btManifoldPoint& point) {
  bool swap = false;
  Hit* hit = hit_for(first, second, swap);
  if (hit && hit->heard) take_point(*hit, swap, point);
}

void ContactTracker::take_point(Hit& hit, bool swap, const btManifoldPoint& point) {
  const glm::vec3 middle =
      (to_glm(point.getPositionWorldOnA()) + to_glm(point.getPositionWorldOnB())) * 0.5f;
  // Bullet's normal points from body 1 towards body 0.
  const glm::vec3 normal = to_glm(point.m_normalWorldOnB);
  points_.push_back({middle, swap ? -normal : normal});
  ++hit.count;
}

void ContactTracker::take_points(ContactPair& pair, std::size_t from, std::size_t to) const {
  pair.to_a.points.clear();
  pair.to_b.points.clear();
  pair.to_a.relative_velocity = glm::vec3(0);
  pair.to_b.relative_velocity = glm::vec3(0);
  pair.with_points = false;
  if (pair.trigger) return;
  measure_speeds(pair, *hits_[from].a, *hits_[from].b);
  pair.with_points = hits_[from].heard;
  if (!pair.with_points) return;
  for (std::size_t h = from; h < to; ++h) {
    const Hit& hit = hits_[h];
    for (std::uint32_t i = hit.first; i < hit.first + hit.count; ++i) {
      const ContactPoint& p = points_[i];
      pair.to_a.points.push_back(p);
      pair.to_b.points.push_back({p.point, -p.normal});
    }
  }
}

std::uint32_t ContactTracker::new_pair(const ColliderSlot& a, const ColliderSlot& b,
                                       std::uint64_t key) {
  std::uint32_t index;
  if (free_.empty()) {
    index = static_cast<std::uint32_t>(records_.size());
    records_.emplace_back();
  } else {
    index = free_.back();
    free_.pop_back();
  }
  ContactPair& p = records_[index];
  p.key = key;
  p.trigger = is_trigger(a, b);
  p.to_a.other_collider = Ref<Component>(b.collider);
  p.to_a.other = Ref<SceneObject>(b.collider->object());
  p.to_b.other_collider = Ref<Component>(a.collider);
  p.to_b.other = Ref<SceneObject>(a.collider->object());
  return index;
}

void ContactTracker::report(Runtime& runtime, std::uint32_t index, Phase phase) {
  static constexpr ContactKind kKinds[2][3] = {
      {ContactKind::CollisionEnter, ContactKind::CollisionStay, ContactKind::CollisionExit},
      {ContactKind::TriggerEnter, ContactKind::TriggerStay, ContactKind::TriggerExit}};
  const ContactPair& pair = records_[index];
  const ContactKind kind = kKinds[pair.trigger ? 1 : 0][static_cast<int>(phase)];
  deliver(runtime, kind, pair.to_b.other, pair.a_body_object, pair.to_a);
  deliver(runtime, kind, pair.to_a.other, pair.b_body_object, pair.to_b);
}

void ContactTracker::dispatch(Runtime& runtime) {
  // Every record is made before any hook runs: hooks may show, hide and
  // remove colliders, and then the slots behind the hits are gone.
  match();
  repeating_ = false;
  report_all(runtime);
}

template <class F>
void ContactTracker::each_live_pair(F&& f) {
  // One pair stands for each run of hits, in the same order.
  std::size_t pair = 0;
  for (std::size_t h = 0; h < hits_.size(); ++pair) {
    f(records_[live_[pair]], hits_[h]);
    const std::uint64_t key = hits_[h].key;
    while (h < hits_.size() && hits_[h].key == key) ++h;
  }
}

bool ContactTracker::dispatch_again(Runtime& runtime) {
  // Who hears what changes only with the scene's shape (a component added,
  // enabled, disabled; an object shown, hidden, destroyed): while it stands,
  // what the last repeat found still holds.
  if (repeating_ && heard_at_version_ == runtime.scene_version()) {
    report_stays(runtime);
    return true;
  }
  // The slots behind the hits stand while Bullet's world is unchanged.
  bool unheard = false;
  each_live_pair([&](const ContactPair& pair, const Hit& hit) {
    unheard = unheard || (!pair.with_points && heard(*hit.a, *hit.b));
  });
  if (unheard) return false;
  // Speeds change only in a step Bullet simulates, and a body that fell
  // asleep in it has stopped since it was measured: read once after it, they
  // hold for every repeat that follows.
  if (!repeating_) {
    each_live_pair([](ContactPair& pair, const Hit& hit) {
      if (!pair.trigger) measure_speeds(pair, *hit.a, *hit.b);
    });
  }
  repeating_ = true;
  stays_heard_.clear();
  for (std::uint32_t index : live_) stays_heard_.push_back(stay_heard(records_[index]));
  heard_at_version_ = runtime.scene_version();
  report_stays(runtime);
  return true;
}

bool ContactTracker::stay_heard(const ContactPair& pair) const {
  const ContactKind kind = pair.trigger ? ContactKind::TriggerStay : ContactKind::CollisionStay;
  for (const Ref<SceneObject>* side :
       {&pair.to_a.other, &pair.to_b.other, &pair.a_body_object, &pair.b_body_object}) {
    if (hears(side->get_if(), kind)) return true;
  }
  return false;
}

void ContactTracker::report_stays(Runtime& runtime) {
  bool standing = true;
  for (std::size_t i = 0; i < live_.size(); ++i) {
    if (standing && !stays_heard_[i]) continue;
    report(runtime, live_[i], Phase::Stay);
    // A hook may change the scene: the pairs after it are asked afresh.
    standing = heard_at_version_ == runtime.scene_version();
  }
}

void ContactTracker::match() {
  next_.clear();
  gone_.clear();
  entered_.clear();
  std::size_t j = 0;
  for (std::size_t h = 0; h < hits_.size();) {
    std::size_t end = h + 1;
    while (end < hits_.size() && hits_[end].key == hits_[h].key) ++end;
    const Hit& hit = hits_[h];
    while (j < live_.size() && records_[live_[j]].key < hit.key) gone_.push_back(live_[j++]);
    bool kept = false;
    if (j < live_.size() && records_[live_[j]].key == hit.key) {
      // A trigger turned solid, or the other way, ends one contact and begins another.
      kept = records_[live_[j]].trigger == is_trigger(*hit.a, *hit.b);
      (kept ? next_ : gone_).push_back(live_[j++]);
    }
    if (!kept) next_.push_back(new_pair(*hit.a, *hit.b, hit.key));
    ContactPair& pair = records_[next_.back()];
    refresh_body_object(pair.a_body_object, *hit.a);
    refresh_body_object(pair.b_body_object, *hit.b);
    take_points(pair, h, end);
    entered_.push_back(!kept);
    h = end;
  }
  while (j < live_.size()) gone_.push_back(live_[j++]);
  live_.swap(next_);
}

void ContactTracker::report_all(Runtime& runtime) {
  for (std::size_t i = 0; i < live_.size(); ++i) {
    report(runtime, live_[i], entered_[i] ? Phase::Enter : Phase::Stay);
  }
  for (std::uint32_t index : gone_) {
    // An exit carries no velocity and no points.
    ContactPair& pair = records_[index];
    for (Contact* c : {&pair.to_a, &pair.to_b}) {
      c->points.clear();
      c->relative_velocity = glm::vec3(0);
    }
    report(runtime, index, Phase::Exit);
  }
  // Ended records let go of their sides and wait for the next new pair.
  for (std::uint32_t index : gone_) {
    ContactPair& pair = records_[index];
    pair.to_a.other_collider = nullptr;
    pair.to_a.other = nullptr;
    pair.to_b.other_collider = nullptr;
    pair.to_b.other = nullptr;
    pair.a_body_object = nullptr;
    pair.b_body_object = nullptr;
    free_.push_back(index);
  }
}

}  // namespace curb
