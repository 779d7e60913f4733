#include "engine/core/wait_queue.h"

#include "engine/core/routine_slot.h"

namespace curb {

void WaitQueue::place(std::size_t at, const Entry& entry) {
  heap_[at] = entry;
  entry.slot->queue_index = at;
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
  heap_.push_back({slot.due, slot.seq, &slot});
  sift_up(heap_.size() - 1, heap_.back());
}

void WaitQueue::take_out(std::size_t at) {
  RoutineSlot* gone = heap_[at].slot;
  gone->queue = nullptr;
  gone->queue_index = RoutineSlot::kNotQueued;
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
  take_out(slot.queue_index);
}

RoutineSlot& WaitQueue::pop() {
  RoutineSlot& soonest = *heap_.front().slot;
  take_out(0);
  return soonest;
}

}  // namespace curb
