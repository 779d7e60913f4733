#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/contact.h"
#include "engine/core/ref.h"

class btCollisionDispatcher;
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
  void collect(btCollisionDispatcher& dispatcher);
  void dispatch(Runtime& runtime);
  // Reports the last step's pairs once more, all as staying: for a step after
  // which Bullet's manifolds are the same as before it. False, reporting
  // nothing, when a pair left without its points has someone to hear them now.
  bool dispatch_again(Runtime& runtime);

 private:
  enum class Phase { Enter, Stay, Exit };

  // One run of points of one pair, straight from a manifold.
  struct Hit {
    std::uint64_t key;
    const ColliderSlot* a;
    const ColliderSlot* b;
    std::uint32_t first;  // into points_
    std::uint32_t count;
    // Someone on either side hears solid contacts: its points are kept.
    bool heard;
  };

  // The hit the pair's points go to, opened when the last one is another
  // pair's; null for a pair not reported. `swap`: `first` is side b.
  Hit* hit_for(const ColliderSlot& first, const ColliderSlot& second, bool& swap);
  void add_manifold(const ColliderSlot& first, const ColliderSlot& second,
                    const btPersistentManifold& manifold);
  void add_point(const ColliderSlot& first, const ColliderSlot& second,
                 const btManifoldPoint& point);
  void take_point(Hit& hit, bool swap, const btManifoldPoint& point);
  std::uint32_t new_pair(const ColliderSlot& a, const ColliderSlot& b, std::uint64_t key);
  void take_points(ContactPair& pair, std::size_t from, std::size_t to) const;
  // This step's hits against the last step's pairs: kept, new and gone.
  void match();
  void report(Runtime& runtime, std::uint32_t pair, Phase phase);
  void report_all(Runtime& runtime);
  // A repeat: every live pair as staying, skipping those no one hears while
  // the scene's shape stands as when that was found.
  void report_stays(Runtime& runtime);
  bool stay_heard(const ContactPair& pair) const;
  // Calls f(pair, first hit) for each live pair with the hits it came from.
  template <class F>
  void each_live_pair(F&& f);

  std::vector<Hit> hits_;
  std::vector<ContactPoint> points_;
  // The records stay where they are made, keeping their point buffers for the
  // next pair; a kept pair is the same record from step to step.
  std::vector<ContactPair> records_;
  std::vector<std::uint32_t> free_;
  // This step's pairs and the last step's, by key; those that ended.
  std::vector<std::uint32_t> live_;
  std::vector<std::uint32_t> next_;
  std::vector<std::uint32_t> gone_;
  std::vector<bool> entered_;
  // The last report was a repeat, with the speeds read again.
  bool repeating_ = false;
  // For repeats: by live pair, whether someone on either side hears it stay,
  // as found at this scene version.
  std::vector<bool> stays_heard_;
  std::uint64_t heard_at_version_ = 0;
};

}  // namespace curb
