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

// The routines waiting on one clock, soonest due first (on a tie, the one
// started first). Adding, removing and taking the soonest cost O(log n); a
// frame on which nothing is due looks at one entry. Each routine's place is
// noted by its slot's id in a dense table, so the moves of a heap step stay in
// two small arrays instead of touching every slot on the way.
class WaitQueue {
 public:
  void push(RoutineSlot& slot);
  void remove(RoutineSlot& slot);
  bool empty() const { return heap_.empty(); }
  std::size_t size() const { return heap_.size(); }
  // The soonest due time; the queue must not be empty.
  double soonest() const;
  RoutineSlot& pop();
  // Every routine due by `now`, out of the queue and added to `out` in no
  // set order (the scheduler puts them in start order).
  void take_due(double now, std::vector<DueSlot>& out);

 private:
  // The due time as an unsigned number that sorts as the time does: the
  // comparisons of a heap step then take no branches.
  struct Entry {
    std::uint64_t when;
    std::uint64_t seq;
    RoutineSlot* slot;
    std::uint32_t id;
  };
  static std::uint64_t sortable(double due);
  static bool before(const Entry& a, const Entry& b) {
    return (a.when < b.when) | ((a.when == b.when) & (a.seq < b.seq));
  }
  void place(std::size_t at, const Entry& entry);
  void sift_up(std::size_t at, Entry entry);
  void sift_down(std::size_t at, Entry entry);
  void take_out(std::size_t at);
  void take_all(std::vector<DueSlot>& out);
  void collect_due(std::uint64_t until, std::vector<DueSlot>& out);
  void rebuild_without_due(std::uint64_t until);

  std::vector<Entry> heap_;
  // No entry is due later than this (it may be later than the latest left).
  std::uint64_t latest_ = 0;
  std::vector<std::uint32_t> place_of_;
  std::vector<std::size_t> stack_;
};

}  // namespace curb
