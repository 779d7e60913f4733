#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace curb {

struct RoutineSlot;

// The routines waiting on one clock, soonest due first (on a tie, the one
// started first). Adding, removing and taking the soonest cost O(log n); a
// frame on which nothing is due looks at one entry.
class WaitQueue {
 public:
  void push(RoutineSlot& slot);
  void remove(RoutineSlot& slot);
  bool empty() const { return heap_.empty(); }
  std::size_t size() const { return heap_.size(); }
  // The soonest due time; the queue must not be empty.
  double soonest() const { return heap_.front().due; }
  RoutineSlot& pop();

 private:
  struct Entry {
    double due;
    std::uint64_t seq;
    RoutineSlot* slot;
  };
  static bool before(const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  }
  void place(std::size_t at, const Entry& entry);
  void sift_up(std::size_t at, Entry entry);
  void sift_down(std::size_t at, Entry entry);
  void take_out(std::size_t at);

  std::vector<Entry> heap_;
};

}  // namespace curb
