#include "engine/core/wait_queue.h"

#include <algorithm>
#include <cmath>

#include "engine/core/routine_slot.h"

namespace curb {

WaitQueue::Place& WaitQueue::place_of(const RoutineSlot& slot) {
  if (slot.id >= places_.size()) places_.resize(slot.id + 1);
  return places_[slot.id];
}

void WaitQueue::push(RoutineSlot& slot) {
  // A wait of no number of seconds never ends, and must not unsettle the heap.
  if (std::isnan(slot.due)) slot.due = HUGE_VAL;
  slot.queue = this;
  ++size_;
  file(slot);
}

void WaitQueue::file(RoutineSlot& slot) {
  // Kept a double until it is known to fit the ring: huge times never
  // overflow an integer.
  const double bucket = slot.due * kBucketsPerSecond;
  if (!(bucket < static_cast<double>(first_ + kBuckets))) {
    far_push(slot);
    return;
  }
  const bool begun = bucket < static_cast<double>(first_ + 1);
  add_near(slot, begun ? first_ : static_cast<std::int64_t>(bucket));
}

void WaitQueue::add_near(RoutineSlot& slot, std::int64_t bucket) {
  if (bucket == first_ && slot.due < first_checked_until_) first_checked_until_ = slot.due;
  const auto at = static_cast<std::uint32_t>(bucket % kBuckets);
  auto& list = ring_[at];
  place_of(slot) = {at, static_cast<std::uint32_t>(list.size())};
  list.push_back(&slot);
}

void WaitQueue::remove(RoutineSlot& slot) {
  if (slot.queue != this) return;
  slot.queue = nullptr;
  --size_;
  const Place at = place_of(slot);
  if (at.bucket == kFar) {
    far_take_out(at.index);
    return;
  }
  remove_near(at);
}

void WaitQueue::remove_near(const Place& at) {
  auto& list = ring_[at.bucket];
  RoutineSlot* last = list.back();
  list[at.index] = last;
  places_[last->id].index = at.index;
  list.pop_back();
}

void WaitQueue::take_due(double now, std::vector<DueSlot>& out) {
  if (size_ == 0) return;
  const double now_bucket = now * kBucketsPerSecond;
  // Every bucket whose time has wholly passed, up to a whole turn of the ring.
  std::uint32_t passed = 0;
  while (passed < kBuckets && static_cast<double>(first_ + 1) <= now_bucket) {
    take_bucket(ring_[static_cast<std::uint32_t>(first_ % kBuckets)], out);
    ++first_;
    ++passed;
    first_checked_until_ = -1;
  }
  // A jump past the whole ring: everything near is due, and the ring starts
  // again at the clock's bucket (a time beyond any game's held in range).
  if (static_cast<double>(first_ + 1) <= now_bucket) {
    constexpr double kLastBucket = 4e18;
    first_ = static_cast<std::int64_t>(std::min(now_bucket, kLastBucket));
  }
  while (!far_.empty() && far_.front().due <= now) {
    RoutineSlot& slot = *far_.front().slot;
    far_take_out(0);
    slot.queue = nullptr;
    --size_;
    out.push_back({slot.seq, &slot});
  }
  bring_near();
  if (now >= first_checked_until_) {
    take_due_in(ring_[static_cast<std::uint32_t>(first_ % kBuckets)], now, out);
  }
}

void WaitQueue::take_bucket(std::vector<RoutineSlot*>& bucket, std::vector<DueSlot>& out) {
  for (RoutineSlot* slot : bucket) {
    slot->queue = nullptr;
    out.push_back({slot->seq, slot});
  }
  size_ -= bucket.size();
  bucket.clear();
}

// The bucket the clock is in: those due by now go, the rest stay, and the
// soonest of them says when to look again.
void WaitQueue::take_due_in(std::vector<RoutineSlot*>& bucket, double now,
                            std::vector<DueSlot>& out) {
  double soonest = HUGE_VAL;
  std::size_t kept = 0;
  for (RoutineSlot* slot : bucket) {
    if (slot->due <= now) {
      slot->queue = nullptr;
      out.push_back({slot->seq, slot});
      continue;
    }
    if (slot->due < soonest) soonest = slot->due;
    places_[slot->id].index = static_cast<std::uint32_t>(kept);
    bucket[kept++] = slot;
  }
  size_ -= bucket.size() - kept;
  bucket.resize(kept);
  first_checked_until_ = soonest;
}

// Later ones whose bucket the ring now reaches move into it.
void WaitQueue::bring_near() {
  const auto horizon = static_cast<double>(first_ + kBuckets);
  while (!far_.empty() && far_.front().due * kBucketsPerSecond < horizon) {
    RoutineSlot& slot = *far_.front().slot;
    far_take_out(0);
    file(slot);
  }
}

void WaitQueue::far_set(std::size_t at, const FarEntry& entry) {
  far_[at] = entry;
  places_[entry.slot->id] = {kFar, static_cast<std::uint32_t>(at)};
}

void WaitQueue::far_sift_up(std::size_t at, FarEntry entry) {
  while (at > 0) {
    const std::size_t up = (at - 1) / 2;
    if (!sooner(entry, far_[up])) break;
    far_set(at, far_[up]);
    at = up;
  }
  far_set(at, entry);
}

void WaitQueue::far_sift_down(std::size_t at, FarEntry entry) {
  const std::size_t count = far_.size();
  for (;;) {
    std::size_t down = 2 * at + 1;
    if (down >= count) break;
    if (down + 1 < count && sooner(far_[down + 1], far_[down])) ++down;
    if (!sooner(far_[down], entry)) break;
    far_set(at, far_[down]);
    at = down;
  }
  far_set(at, entry);
}

void WaitQueue::far_push(RoutineSlot& slot) {
  place_of(slot);
  far_.push_back({slot.due, slot.seq, &slot});
  far_sift_up(far_.size() - 1, far_.back());
}

void WaitQueue::far_take_out(std::size_t at) {
  const FarEntry last = far_.back();
  far_.pop_back();
  if (at == far_.size()) return;
  // The last entry fills the hole, then moves whichever way restores the order.
  if (at > 0 && sooner(last, far_[(at - 1) / 2])) {
    far_sift_up(at, last);
    return;
  }
  far_sift_down(at, last);
}

}  // namespace curb
