#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace curb {

struct RoutineSlot;

// A routine come due, with its start order at hand for sorting.
struct DueSlot {
  std::uint64_t seq;
  RoutineSlot* slot;
};

// The routines waiting on one clock, in a min-heap by due time: a frame peeks
// at the soonest, so a wait not yet due costs it nothing, and adding, removing
// or taking one costs a walk up or down the heap. Each slot keeps its place in
// the heap, so a routine stopped while it waits leaves at once.
class WaitQueue {
 public:
  void push(RoutineSlot& slot);
  void remove(RoutineSlot& slot);
  bool empty() const { return heap_.empty(); }
  std::size_t size() const { return heap_.size(); }
  // Every routine due by `now`, out of the queue and added to `out` in no set
  // order (the scheduler puts them in start order).
  void take_due(double now, std::vector<DueSlot>& out);

 private:
  // The due time sits beside the slot, so ordering the heap reads no slot.
  // Waits due at the same time keep no order among themselves: the scheduler
  // puts what comes due in start order, and a wave due together costs no walk.
  struct Entry {
    double due;
    RoutineSlot* slot;
  };
  static bool sooner(const Entry& a, const Entry& b) { return a.due < b.due; }

  void set(std::size_t at, const Entry& entry);
  void sift_up(std::size_t at, Entry entry);
  void sift_down(std::size_t at, Entry entry);
  void take_out(std::size_t at);

  std::vector<Entry> heap_;
};

}  // namespace curb
