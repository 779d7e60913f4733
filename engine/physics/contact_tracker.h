#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/contact.h"
#include "engine/core/ref.h"
#include "engine/physics/contact_dispatch.h"

class btCollisionDispatcher;
class btCollisionObject;
class btManifoldPoint;
class btPersistentManifold;

namespace curb {

class Runtime;
class SceneObject;
struct ColliderSlot;

// A touching pair as its two sides are told of it, held by weak reference
// from step to step. Side a has the lower contact id.
struct ContactPair {
  // The two contact ids, lower first: the pair's identity from step to step.
  std::uint64_t key = 0;
  bool trigger = false;
  // What side a hears (its `other` is side b's object), and what side b hears.
  Contact to_a;
  Contact to_b;
  // A side's body's object, when it is not the collider's own.
  Ref<SceneObject> a_body_object;
  Ref<SceneObject> b_body_object;
  // The points were taken: someone on either side hears solid contacts.
  bool with_points = false;
};

// Finds the touching pairs of each step in Bullet's manifolds and reports them
// against the pairs of the step before: enter for new ones, stay for kept
// ones, then exit for the ones gone.
class ContactTracker {
 public:
  // `membership` counts what Bullet's world gained and lost, `scene_version`
  // the changes of the scene's shape: while both stand, what each pair's
  // sides are and hear stands too.
  void collect(btCollisionDispatcher& dispatcher, std::uint32_t membership,
               std::uint64_t scene_version);
  void dispatch(Runtime& runtime);
  // Reports the last step's pairs once more, all as staying: for a step after
  // which Bullet's manifolds are the same as before it. False, reporting
  // nothing, when a pair left without its points has someone to hear them now.
  bool dispatch_again(Runtime& runtime);

 private:
  enum class Phase { Enter, Stay, Exit };

  // One of the objects a pair is told to: a side's collider's object, or the
  // object of the body the collider moves with.
  struct Hearer {
    // Its contact hooks and where its components with them are, as found at
    // the record's `heard_at`.
    ContactHooks hooks = 0;
    HookSpan span;
  };

  struct Record {
    ContactPair pair;
    // The last step that found it, with its two sides' slots then: they stand
    // while Bullet's world gains and loses nothing.
    std::uint32_t seen = 0;
    const ColliderSlot* a = nullptr;
    const ColliderSlot* b = nullptr;
    // The step that made it: it enters in that one.
    std::uint32_t born = 0;
    // The world's membership when its body objects were read: a collider
    // changes bodies only by leaving the world and joining it again.
    std::uint32_t bodies_at = 0;
    // Side a's collider's object and body's object, then side b's, in the
    // order they are told; what they hear as found at scene version `heard_at`.
    Hearer hearers[4];
    // All that any of them hears.
    ContactHooks heard = 0;
    std::uint64_t heard_at = 0;
  };

  static constexpr std::uint32_t kNoRecord = ~std::uint32_t{0};

  // What a manifold stood for, at its place in Bullet's list.
  struct Read {
    const btPersistentManifold* manifold = nullptr;
    const btCollisionObject* body0 = nullptr;
    const btCollisionObject* body1 = nullptr;
    // The pair all its points are of; none for a pair not reported, or for
    // one read point by point.
    std::uint32_t record = kNoRecord;
    bool swap = false;
    // Between objects of several colliders, whose points name theirs.
    bool by_points = false;
  };
  // A manifold found first in this place, or in a world changed since.
  Read read(const btPersistentManifold& manifold);
  void add_points(const btPersistentManifold& manifold);
  // The pair of `first` and `second`, made when new and met for this step
  // when first seen in it; none for a pair not reported. `swap`: `first` is
  // side b.
  std::uint32_t pair_of(const ColliderSlot& first, const ColliderSlot& second, bool& swap);
  // The live record of the pair, the one made for it this step, or a new one.
  std::uint32_t index_of(const ColliderSlot& a, const ColliderSlot& b, std::uint64_t key,
                         bool trigger);
  void meet(Record& record, const ColliderSlot& a, const ColliderSlot& b);
  static void listen(Record& record, std::uint64_t scene_version);
  // Someone on either side hears solid contacts: the points are kept.
  static bool heard_solid(const Record& record);
  std::uint32_t new_record(const ColliderSlot& a, const ColliderSlot& b, std::uint64_t key);
  // This step's pairs against the last step's: kept, new and gone.
  void match();
  void report(Runtime& runtime, Record& record, Phase phase);
  // For repeats: finds again who hears each live pair stay; false when a pair
  // left without its points has someone to hear them now.
  bool hear_again(std::uint64_t version);
  void report_all(Runtime& runtime);

  // The records stay where they are made, keeping their point buffers for the
  // next pair; a kept pair is the same record from step to step.
  std::vector<Record> records_;
  std::vector<std::uint32_t> free_;
  // Counts the steps collected; a record met in this one has `seen` of it.
  std::uint32_t step_ = 0;
  // As given to this step's collect.
  std::uint32_t membership_ = 0;
  std::uint64_t version_ = 0;
  // What each manifold stood for when last read, by its place. Bullet keeps
  // its list in the same order from step to step while nothing begins or
  // ends, so in an unchanged world the manifold in the same place between the
  // same objects is the same pair's, and its colliders need not be looked up.
  std::vector<Read> reads_;
  // The live pairs by key; those made this step, and those that ended.
  std::vector<std::uint32_t> live_;
  std::vector<std::uint32_t> born_;
  std::vector<std::uint32_t> next_;
  std::vector<std::uint32_t> gone_;
  // The last report was a repeat, with the speeds read again.
  bool repeating_ = false;
  // For repeats: by live pair, whether someone on either side hears it stay,
  // as found at scene version `stays_heard_at_`.
  std::vector<bool> stays_heard_;
  std::uint64_t stays_heard_at_ = 0;
};

}  // namespace curb
