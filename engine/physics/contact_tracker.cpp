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

void refresh_body_object(Ref<SceneObject>& held, const ColliderSlot& s) {
  SceneObject* now = body_object_of(s);
  if (held.get_if() != now) held = Ref<SceneObject>(now);
}

// No scene version is this: a record asks afresh.
constexpr std::uint64_t kUnheard = ~std::uint64_t{0};

// Who hears solid contacts has their points kept. Points cost a copy a step
// for every touching pair, and most (a prop on the road) have no one to hear
// them.
constexpr ContactHooks kHearsSolid =
    contact_bit(ContactKind::CollisionEnter) | contact_bit(ContactKind::CollisionStay);

ContactHooks hooks_of(const SceneObject* o) {
  return o ? o->contact_hooks() : 0;
}

// The objects a pair is told to, in order: side a's collider's object and its
// body's object, then side b's.
SceneObject* hearer_object(const ContactPair& pair, int i) {
  switch (i) {
    case 0:
      return pair.to_b.other.get_if();
    case 1:
      return pair.a_body_object.get_if();
    case 2:
      return pair.to_a.other.get_if();
    default:
      return pair.b_body_object.get_if();
  }
}

ContactKind kind_of(bool trigger, int phase) {
  static constexpr ContactKind kKinds[2][3] = {
      {ContactKind::CollisionEnter, ContactKind::CollisionStay, ContactKind::CollisionExit},
      {ContactKind::TriggerEnter, ContactKind::TriggerStay, ContactKind::TriggerExit}};
  return kKinds[trigger ? 1 : 0][phase];
}

void measure_speeds(ContactPair& pair, const ColliderSlot& a, const ColliderSlot& b) {
  const glm::vec3 va = velocity_of(a);
  const glm::vec3 vb = velocity_of(b);
  pair.to_a.relative_velocity = vb - va;
  pair.to_b.relative_velocity = va - vb;
}

void take_point(ContactPair& pair, bool swap, const btManifoldPoint& point) {
  const glm::vec3 middle =
      (to_glm(point.getPositionWorldOnA()) + to_glm(point.getPositionWorldOnB())) * 0.5f;
  // Bullet's normal points from body 1 towards body 0.
  const glm::vec3 normal = to_glm(point.m_normalWorldOnB);
  const ContactPoint p{middle, swap ? -normal : normal};
  pair.to_a.points.push_back(p);
  pair.to_b.points.push_back({p.point, -p.normal});
}

void take_points(ContactPair& pair, bool swap, const btPersistentManifold& manifold) {
  for (int p = 0; p < manifold.getNumContacts(); ++p) {
    take_point(pair, swap, manifold.getContactPoint(p));
  }
}

}  // namespace

void ContactTracker::collect(btCollisionDispatcher& dispatcher, std::uint32_t membership,
                             std::uint64_t scene_version) {
  ++step_;
  // Our slots behind Bullet's objects stand while its world gains and loses nothing.
  if (membership != membership_) reads_.clear();
  membership_ = membership;
  version_ = scene_version;
  born_.clear();
  const int manifolds = dispatcher.getNumManifolds();
  reads_.resize(static_cast<std::size_t>(manifolds));
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
    Read& last = reads_[static_cast<std::size_t>(i)];
    if (m.getNumContacts() == 0) {
      last = Read{};
    } else if (last.manifold != &m || last.body0 != m.getBody0() || last.body1 != m.getBody1()) {
      last = read(m);
    } else if (last.by_points) {
      add_points(m);
    } else if (last.record != kNoRecord) {
      Record& record = records_[last.record];
      if (record.seen != step_) meet(record, *record.a, *record.b);
      if (record.pair.with_points) take_points(record.pair, last.swap, m);
    }
  }
}

ContactTracker::Read ContactTracker::read(const btPersistentManifold& manifold) {
  Read read{&manifold, manifold.getBody0(), manifold.getBody1()};
  const BulletLink& link0 = link_of(*manifold.getBody0());
  const BulletLink& link1 = link_of(*manifold.getBody1());
  // Most objects are one collider each: every point is of the same pair.
  if (link0.colliders.size() != 1 || link1.colliders.size() != 1) {
    read.by_points = true;
    add_points(manifold);
    return read;
  }
  read.record = pair_of(*link0.colliders.front(), *link1.colliders.front(), read.swap);
  if (read.record != kNoRecord && records_[read.record].pair.with_points) {
    take_points(records_[read.record].pair, read.swap, manifold);
  }
  return read;
}

void ContactTracker::add_points(const btPersistentManifold& manifold) {
  const BulletLink& link0 = link_of(*manifold.getBody0());
  const BulletLink& link1 = link_of(*manifold.getBody1());
  for (int p = 0; p < manifold.getNumContacts(); ++p) {
    const btManifoldPoint& point = manifold.getContactPoint(p);
    const ColliderSlot* s0 = link0.at(point.m_index0);
    const ColliderSlot* s1 = link1.at(point.m_index1);
    if (!s0 || !s1) continue;
    bool swap = false;
    const std::uint32_t index = pair_of(*s0, *s1, swap);
    if (index != kNoRecord && records_[index].pair.with_points) {
      take_point(records_[index].pair, swap, point);
    }
  }
}

std::uint32_t ContactTracker::pair_of(const ColliderSlot& first, const ColliderSlot& second,
                                      bool& swap) {
  const bool trigger = is_trigger(first, second);
  // Solid pairs report only where physics moves one side.
  if (!trigger && !under_physics(first) && !under_physics(second)) return kNoRecord;
  // A trigger meeting a body's shape meets all its parts, sensed or not.
  if (!senses_each_other(first.layer, first.senses, second.layer, second.senses)) {
    return kNoRecord;
  }
  swap = second.contact_id < first.contact_id;
  const ColliderSlot& a = swap ? second : first;
  const ColliderSlot& b = swap ? first : second;
  const std::uint32_t index = index_of(a, b, key_of(a.contact_id, b.contact_id), trigger);
  Record& record = records_[index];
  if (record.seen != step_) meet(record, a, b);
  return index;
}

std::uint32_t ContactTracker::index_of(const ColliderSlot& a, const ColliderSlot& b,
                                       std::uint64_t key, bool trigger) {
  const auto by_key = [&](std::uint32_t index, std::uint64_t k) {
    return records_[index].pair.key < k;
  };
  const auto live = std::lower_bound(live_.begin(), live_.end(), key, by_key);
  // A trigger turned solid, or the other way, ends one contact and begins another.
  if (live != live_.end() && records_[*live].pair.key == key &&
      records_[*live].pair.trigger == trigger) {
    return *live;
  }
  for (std::uint32_t index : born_) {
    if (records_[index].pair.key == key) return index;
  }
  born_.push_back(new_record(a, b, key));
  return born_.back();
}

void ContactTracker::meet(Record& record, const ColliderSlot& a, const ColliderSlot& b) {
  record.seen = step_;
  record.a = &a;
  record.b = &b;
  ContactPair& pair = record.pair;
  if (record.bodies_at != membership_) {
    // A collider may have moved to another body since the pair began.
    refresh_body_object(pair.a_body_object, a);
    refresh_body_object(pair.b_body_object, b);
    record.bodies_at = membership_;
    record.heard_at = kUnheard;
  }
  if (record.heard_at != version_) listen(record, version_);
  // Triggers carry no velocity and no points.
  if (pair.trigger) return;
  pair.to_a.points.clear();
  pair.to_b.points.clear();
  measure_speeds(pair, a, b);
  pair.with_points = heard_solid(record);
}

void ContactTracker::listen(Record& record, std::uint64_t scene_version) {
  record.heard = 0;
  for (int i = 0; i < 4; ++i) {
    Hearer& hearer = record.hearers[i];
    const SceneObject* o = hearer_object(record.pair, i);
    hearer.hooks = hooks_of(o);
    hearer.span = hearer.hooks ? contact_hook_span(*o) : HookSpan{};
    record.heard |= hearer.hooks;
  }
  record.heard_at = scene_version;
}

bool ContactTracker::heard_solid(const Record& record) {
  return !record.pair.trigger && (record.heard & kHearsSolid);
}

std::uint32_t ContactTracker::new_record(const ColliderSlot& a, const ColliderSlot& b,
                                         std::uint64_t key) {
  std::uint32_t index;
  if (free_.empty()) {
    index = static_cast<std::uint32_t>(records_.size());
    records_.emplace_back();
  } else {
    index = free_.back();
    free_.pop_back();
  }
  Record& record = records_[index];
  record.born = step_;
  ContactPair& p = record.pair;
  p.key = key;
  p.trigger = is_trigger(a, b);
  p.with_points = false;
  p.to_a.other_collider = Ref<Component>(b.collider);
  p.to_a.other = Ref<SceneObject>(b.collider->object());
  p.to_b.other_collider = Ref<Component>(a.collider);
  p.to_b.other = Ref<SceneObject>(a.collider->object());
  refresh_body_object(p.a_body_object, a);
  refresh_body_object(p.b_body_object, b);
  record.bodies_at = membership_;
  record.heard_at = kUnheard;
  return index;
}

void ContactTracker::report(Runtime& runtime, Record& record, Phase phase) {
  const ContactKind kind = kind_of(record.pair.trigger, static_cast<int>(phase));
  const ContactHooks kind_bit = contact_bit(kind);
  // A hook told before may have changed the scene: who hears is asked afresh.
  const auto now = [&]() -> const Record& {
    if (record.heard_at != runtime.scene_version()) listen(record, runtime.scene_version());
    return record;
  };
  // Most pairs (a prop on the road) have no one on either side to tell.
  if (!(now().heard & kind_bit)) return;
  const ContactPair& pair = record.pair;
  const auto tell = [&](int i, const Ref<SceneObject>& object, const Contact& contact) {
    const Hearer& hearer = now().hearers[i];
    if (hearer.hooks & kind_bit)
      deliver_within(runtime, kind, *object.get_if(), contact, hearer.span);
  };
  tell(0, pair.to_b.other, pair.to_a);
  tell(1, pair.a_body_object, pair.to_a);
  tell(2, pair.to_a.other, pair.to_b);
  tell(3, pair.b_body_object, pair.to_b);
}

void ContactTracker::dispatch(Runtime& runtime) {
  // Every record is made before any hook runs: hooks may show, hide and
  // remove colliders, and then the slots behind the records are gone.
  match();
  repeating_ = false;
  report_all(runtime);
}

bool ContactTracker::dispatch_again(Runtime& runtime) {
  // Who hears what changes only with the scene's shape (a component added,
  // enabled, disabled; an object shown, hidden, destroyed): while it stands,
  // what the last repeat found still holds.
  const std::uint64_t version = runtime.scene_version();
  if (!repeating_ || stays_heard_at_ != version) {
    if (!hear_again(version)) return false;
    // Speeds change only in a step Bullet simulates, and a body that fell
    // asleep in it has stopped since it was measured: read once after it,
    // they hold for every repeat that follows.
    if (!repeating_) {
      for (std::uint32_t index : live_) {
        Record& r = records_[index];
        if (!r.pair.trigger) measure_speeds(r.pair, *r.a, *r.b);
      }
    }
    repeating_ = true;
  }
  bool standing = true;
  for (std::size_t i = 0; i < live_.size(); ++i) {
    if (standing && !stays_heard_[i]) continue;
    report(runtime, records_[live_[i]], Phase::Stay);
    // A hook may change the scene: the pairs after it are asked afresh.
    standing = stays_heard_at_ == runtime.scene_version();
  }
  return true;
}

bool ContactTracker::hear_again(std::uint64_t version) {
  stays_heard_.clear();
  for (std::uint32_t index : live_) {
    Record& r = records_[index];
    if (r.heard_at != version) listen(r, version);
    // The slots the record met stand while Bullet's world is unchanged. A
    // pair whose points were not taken may have someone to hear them now.
    if (heard_solid(r) && !r.pair.with_points) return false;
    stays_heard_.push_back(r.heard &
                           contact_bit(kind_of(r.pair.trigger, static_cast<int>(Phase::Stay))));
  }
  stays_heard_at_ = version;
  return true;
}

void ContactTracker::match() {
  gone_.clear();
  // Most steps find just the last step's pairs, and the live ones stand.
  const bool all_met = std::all_of(live_.begin(), live_.end(), [&](std::uint32_t index) {
    return records_[index].seen == step_;
  });
  if (born_.empty() && all_met) return;
  std::sort(born_.begin(), born_.end(), [&](std::uint32_t x, std::uint32_t y) {
    return records_[x].pair.key < records_[y].pair.key;
  });
  next_.clear();
  std::size_t j = 0;
  for (std::uint32_t index : live_) {
    const Record& r = records_[index];
    if (r.seen != step_) {
      gone_.push_back(index);
      continue;
    }
    while (j < born_.size() && records_[born_[j]].pair.key < r.pair.key) {
      next_.push_back(born_[j++]);
    }
    next_.push_back(index);
  }
  while (j < born_.size()) next_.push_back(born_[j++]);
  live_.swap(next_);
}

void ContactTracker::report_all(Runtime& runtime) {
  for (std::uint32_t index : live_) {
    Record& r = records_[index];
    report(runtime, r, r.born == step_ ? Phase::Enter : Phase::Stay);
  }
  for (std::uint32_t index : gone_) {
    // An exit carries no velocity and no points.
    ContactPair& pair = records_[index].pair;
    for (Contact* c : {&pair.to_a, &pair.to_b}) {
      c->points.clear();
      c->relative_velocity = glm::vec3(0);
    }
    report(runtime, records_[index], Phase::Exit);
  }
  // Ended records let go of their sides and wait for the next new pair.
  for (std::uint32_t index : gone_) {
    ContactPair& pair = records_[index].pair;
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
