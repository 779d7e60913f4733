#include "engine/physics/contact_tracker.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/contact_dispatch.h"
#include "engine/physics/world_state.h"

namespace curb {
namespace {

enum class Phase { Enter, Stay, Exit };

ContactKind kind_of(bool trigger, Phase phase) {
  static constexpr ContactKind kKinds[2][3] = {
      {ContactKind::CollisionEnter, ContactKind::CollisionStay, ContactKind::CollisionExit},
      {ContactKind::TriggerEnter, ContactKind::TriggerStay, ContactKind::TriggerExit}};
  return kKinds[trigger ? 1 : 0][static_cast<int>(phase)];
}

bool under_physics(const ColliderSlot& s) {
  return s.body && s.body->dynamic();
}

ContactSide side_of(const ColliderSlot& s) {
  SceneObject& object = s.collider->object();
  SceneObject* body_object = s.body ? &s.body->body->object() : nullptr;
  return ContactSide{Ref<Collider>(s.collider), Ref<SceneObject>(object),
                     body_object == &object ? Ref<SceneObject>() : Ref<SceneObject>(body_object),
                     s.body ? s.body->step_velocity : glm::vec3(0)};
}

std::uint64_t key_of(std::uint32_t lower, std::uint32_t upper) {
  return (static_cast<std::uint64_t>(lower) << 32) | upper;
}

// Tells `self`'s side about `other`. Only touching solids carry a velocity and
// points: never an exit, never a trigger.
void report_side(Runtime& rt, ContactKind kind, const ContactSide& self, const ContactSide& other,
                 const std::vector<ContactPoint>& points, float normal_sign, bool exit) {
  SceneObject* object = self.object.get_if();
  SceneObject* body_object = self.body_object.get_if();
  if (!object && !body_object) return;
  Contact contact{other.collider, other.object, glm::vec3(0), {}};
  if (!exit && !points.empty()) {
    contact.relative_velocity = other.velocity - self.velocity;
    contact.points.reserve(points.size());
    for (const ContactPoint& p : points)
      contact.points.push_back({p.point, p.normal * normal_sign});
  }
  deliver_contact(rt, kind, object, body_object, contact);
}

void report_pair(Runtime& rt, const ContactPair& pair, Phase phase) {
  const ContactKind kind = kind_of(pair.trigger, phase);
  const bool exit = phase == Phase::Exit;
  report_side(rt, kind, pair.a, pair.b, pair.points, 1, exit);
  report_side(rt, kind, pair.b, pair.a, pair.points, -1, exit);
}

}  // namespace

void ContactTracker::collect(btCollisionDispatcher& dispatcher) {
  current_.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    const BulletLink& link0 = link_of(*m->getBody0());
    const BulletLink& link1 = link_of(*m->getBody1());
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btManifoldPoint& point = m->getContactPoint(p);
      const ColliderSlot* s0 = link0.at(point.m_index0);
      const ColliderSlot* s1 = link1.at(point.m_index1);
      if (!s0 || !s1) continue;
      const glm::vec3 middle =
          (to_glm(point.getPositionWorldOnA()) + to_glm(point.getPositionWorldOnB())) * 0.5f;
      // Bullet's normal points from body 1 towards body 0.
      add_point(*s0, *s1, middle, to_glm(point.m_normalWorldOnB));
    }
    // A shape passing right through a trigger leaves points behind that Bullet
    // would keep as ever deeper; nothing is solved for triggers, so each step
    // measures their overlap afresh.
    if (!m->getBody0()->hasContactResponse() || !m->getBody1()->hasContactResponse()) {
      m->clearManifold();
    }
  }
  // One pair may come from several manifolds (the parts of a compound).
  std::stable_sort(current_.begin(), current_.end(),
                   [](const ContactPair& x, const ContactPair& y) { return x.key < y.key; });
  auto out = current_.begin();
  for (auto it = current_.begin(); it != current_.end(); ++it) {
    if (out != current_.begin() && std::prev(out)->key == it->key) {
      auto& into = std::prev(out)->points;
      into.insert(into.end(), it->points.begin(), it->points.end());
      continue;
    }
    if (out != it) *out = std::move(*it);
    ++out;
  }
  current_.erase(out, current_.end());
}

void ContactTracker::add_point(const ColliderSlot& first, const ColliderSlot& second,
                               glm::vec3 point, glm::vec3 normal) {
  const bool trigger = first.trigger || second.trigger;
  // Solid pairs report only where physics moves one side.
  if (!trigger && !under_physics(first) && !under_physics(second)) return;
  const bool swap = second.contact_id < first.contact_id;
  const ColliderSlot& a = swap ? second : first;
  const ColliderSlot& b = swap ? first : second;
  const std::uint64_t key = key_of(a.contact_id, b.contact_id);
  if (current_.empty() || current_.back().key != key) {
    current_.push_back(ContactPair{key, trigger, side_of(a), side_of(b), {}});
  }
  if (!trigger) current_.back().points.push_back({point, swap ? -normal : normal});
}

void ContactTracker::dispatch(Runtime& runtime) {
  // Hooks may show, hide and add colliders; they never reach these lists.
  gone_.clear();
  std::size_t j = 0;
  for (const ContactPair& now : current_) {
    while (j < previous_.size() && previous_[j].key < now.key) gone_.push_back(&previous_[j++]);
    bool kept = false;
    if (j < previous_.size() && previous_[j].key == now.key) {
      kept = previous_[j].trigger == now.trigger;
      if (!kept) gone_.push_back(&previous_[j]);
      ++j;
    }
    report_pair(runtime, now, kept ? Phase::Stay : Phase::Enter);
  }
  while (j < previous_.size()) gone_.push_back(&previous_[j++]);
  for (const ContactPair* pair : gone_) report_pair(runtime, *pair, Phase::Exit);
  previous_.swap(current_);
}

}  // namespace curb
