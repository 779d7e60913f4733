#include "engine/core/wait_queue.h"

#include <algorithm>
#include <bit>

#include "engine/core/routine_slot.h"

namespace curb {

std::uint64_t WaitQueue::sortable(double due) {
  const auto bits = std::bit_cast<std::uint64_t>(due);
  constexpr std::uint64_t kSign = std::uint64_t{1} << 63;
  // Negative times count down as their bits count up: flip them all.
  return (bits & kSign) ? ~bits : bits | kSign;
}

double WaitQueue::soonest() const {
  return heap_.front().slot->due;
}

void WaitQueue::place(std::size_t at, const Entry& entry) {
  heap_[at] = entry;
  place_of_[entry.id] = static_cast<std::uint32_t>(at);
}

void WaitQueue::sift_up(std::size_t at, Entry entry) {
  while (at > 0) {
    const std::size_t up = (at - 1) / 2;
    if (!before(entry, heap_[up])) break;
    place(at, heap_[up]);
    at = up;
  }
  place(at, entry);
}

void WaitQueue::sift_down(std::size_t at, Entry entry) {
  const std::size_t count = heap_.size();
  for (;;) {
    std::size_t down = 2 * at + 1;
    if (down >= count) break;
    if (down + 1 < count && before(heap_[down + 1], heap_[down])) ++down;
    if (!before(heap_[down], entry)) break;
    place(at, heap_[down]);
    at = down;
  }
  place(at, entry);
}

void WaitQueue::push(RoutineSlot& slot) {
  slot.queue = this;
  if (slot.id >= place_of_.size()) place_of_.resize(slot.id + 1);
  const std::uint64_t when = sortable(slot.due);
  if (heap_.empty() || when > latest_) latest_ = when;
  heap_.push_back({when, slot.seq, &slot, slot.id});
  sift_up(heap_.size() - 1, heap_.back());
}

void WaitQueue::take_out(std::size_t at) {
  heap_[at].slot->queue = nullptr;
  const Entry last = heap_.back();
  heap_.pop_back();
  if (at == heap_.size()) return;
  // The last entry fills the hole, then moves whichever way restores the order.
  if (at > 0 && before(last, heap_[(at - 1) / 2])) {
    sift_up(at, last);
    return;
  }
  sift_down(at, last);
}

void WaitQueue::remove(RoutineSlot& slot) {
  if (slot.queue != this) return;
  take_out(place_of_[slot.id]);
}

RoutineSlot& WaitQueue::pop() {
  RoutineSlot& soonest = *heap_.front().slot;
  soonest.queue = nullptr;
  const Entry last = heap_.back();
  heap_.pop_back();
  if (heap_.empty()) return soonest;
  // The hole at the top goes down the smaller child to a leaf, one comparison
  // a level, and the last entry rises from there: it mostly belongs low.
  const std::size_t count = heap_.size();
  std::size_t hole = 0;
  for (std::size_t down = 1; down < count; down = 2 * hole + 1) {
    if (down + 1 < count) down += before(heap_[down + 1], heap_[down]);
    place(hole, heap_[down]);
    hole = down;
  }
  sift_up(hole, last);
  return soonest;
}

void WaitQueue::take_due(double now, std::vector<DueSlot>& out) {
  if (heap_.empty()) return;
  const std::uint64_t until = sortable(now);
  // All of them due, as when every routine waits out the same frame: one pass.
  if (latest_ <= until) {
    take_all(out);
    return;
  }
  if (heap_.front().when > until) return;
  const std::size_t first = out.size();
  collect_due(until, out);
  // Taking k of n out one by one costs k log n; building the rest into a
  // heap anew costs n. Whichever is less.
  const std::size_t taken = out.size() - first;
  const auto depth = static_cast<std::size_t>(std::bit_width(heap_.size()));
  if (taken * depth < heap_.size()) {
    for (std::size_t i = 0; i < taken; ++i) pop();
    return;
  }
  rebuild_without_due(until);
}

// The due entries are the heap's top: every parent is due before its children.
void WaitQueue::collect_due(std::uint64_t until, std::vector<DueSlot>& out) {
  stack_.assign(1, 0);
  while (!stack_.empty()) {
    const std::size_t at = stack_.back();
    stack_.pop_back();
    if (at >= heap_.size() || heap_[at].when > until) continue;
    out.push_back({heap_[at].seq, heap_[at].slot});
    stack_.push_back(2 * at + 1);
    stack_.push_back(2 * at + 2);
  }
}

void WaitQueue::rebuild_without_due(std::uint64_t until) {
  std::erase_if(heap_, [until](const Entry& e) {
    if (e.when > until) return false;
    e.slot->queue = nullptr;
    return true;
  });
  std::make_heap(heap_.begin(), heap_.end(),
                 [](const Entry& a, const Entry& b) { return before(b, a); });
  for (std::size_t at = 0; at < heap_.size(); ++at)
    place_of_[heap_[at].id] = static_cast<std::uint32_t>(at);
}

void WaitQueue::take_all(std::vector<DueSlot>& out) {
  for (const Entry& e : heap_) {
    e.slot->queue = nullptr;
    out.push_back({e.seq, e.slot});
  }
  heap_.clear();
}

}  // namespace curb
