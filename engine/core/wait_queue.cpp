/*
 * Keeps waiting routines in a binary heap held in one vector, where the parent of entry i sits at
 * (i - 1) / 2. Both sifts place entries through set, which writes the new index back into the
 * slot; remove relies on that index to reach an entry without a search.
 */
#include "engine/core/wait_queue.h"

#include <cmath>

#include "engine/core/routine_slot.h"

namespace curb {

void WaitQueue::push(RoutineSlot& slot) {
  // A wait of no number of seconds never ends, and must not unsettle the heap.
  if (std::isnan(slot.due)) slot.due = HUGE_VAL;
  slot.queue = this;
  heap_.push_back({slot.due, &slot});
  sift_up(heap_.size() - 1, heap_.back());
}

void WaitQueue::remove(RoutineSlot& slot) {
  // The index means something only in the queue the slot waits in; in another it would take out a
  // stranger's entry.
  if (slot.queue != this) return;
  slot.queue = nullptr;
  take_out(slot.queue_index);
}

void WaitQueue::take_due(double now, std::vector<DueSlot>& out) {
  while (!heap_.empty() && heap_.front().due <= now) {
    RoutineSlot& slot = *heap_.front().slot;
    take_out(0);
    slot.queue = nullptr;
    out.push_back({slot.seq, &slot});
  }
}

void WaitQueue::set(std::size_t at, const Entry& entry) {
  heap_[at] = entry;
  entry.slot->queue_index = at;
}

void WaitQueue::sift_up(std::size_t at, Entry entry) {
  while (at > 0) {
    const std::size_t up = (at - 1) / 2;
    if (!sooner(entry, heap_[up])) break;
    set(at, heap_[up]);
    at = up;
  }
  set(at, entry);
}

void WaitQueue::sift_down(std::size_t at, Entry entry) {
  const std::size_t count = heap_.size();
  for (;;) {
    std::size_t down = 2 * at + 1;
    if (down >= count) break;
    if (down + 1 < count && sooner(heap_[down + 1], heap_[down])) ++down;
    if (!sooner(heap_[down], entry)) break;
    set(at, heap_[down]);
    at = down;
  }
  set(at, entry);
}

void WaitQueue::take_out(std::size_t at) {
  const Entry last = heap_.back();
  heap_.pop_back();
  if (at == heap_.size()) return;
  // The last entry fills the hole, then moves whichever way restores the order.
  if (at > 0 && sooner(last, heap_[(at - 1) / 2])) {
    // With a parent due at 10 and a last entry from another branch due at 5, it must rise.
    sift_up(at, last);
    return;
  }
  sift_down(at, last);
}

}  // namespace curb
