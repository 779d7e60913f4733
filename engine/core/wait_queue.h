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

// The routines waiting on one clock. Those due within a few seconds sit in a
// ring of buckets of a sixtieth of a second each: adding, removing and taking
// one costs O(1), and a frame looks only at the buckets its time has reached.
// Those due later wait in a heap by due time and move into the ring as their
// time comes near. A frame on which nothing is due does next to nothing.
// Each routine's place is noted by its slot's id in a dense table.
class WaitQueue {
 public:
  static constexpr double kBucketsPerSecond = 60;
  static constexpr std::uint32_t kBuckets = 256;

  void push(RoutineSlot& slot);
  void remove(RoutineSlot& slot);
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  // Every routine due by `now` (a time no earlier than the last one asked),
  // out of the queue and added to `out` in no set order (the scheduler puts
  // them in start order).
  void take_due(double now, std::vector<DueSlot>& out);

 private:
  static constexpr std::uint32_t kFar = kBuckets;
  // In bucket `bucket` at `index`, or in the heap of later ones (kFar) at `index`.
  struct Place {
    std::uint32_t bucket;
    std::uint32_t index;
  };
  struct FarEntry {
    double due;
    std::uint64_t seq;
    RoutineSlot* slot;
  };
  static bool sooner(const FarEntry& a, const FarEntry& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  }

  Place& place_of(const RoutineSlot& slot);
  // Into the bucket of its due time: the first one when that has begun or
  // passed, the heap of later ones beyond the ring.
  void file(RoutineSlot& slot);
  void add_near(RoutineSlot& slot, std::int64_t bucket);
  void take_bucket(std::vector<RoutineSlot*>& bucket, std::vector<DueSlot>& out);
  void take_due_in(std::vector<RoutineSlot*>& bucket, double now, std::vector<DueSlot>& out);
  void remove_near(const Place& at);
  void far_push(RoutineSlot& slot);
  void far_take_out(std::size_t at);
  void far_set(std::size_t at, const FarEntry& entry);
  void far_sift_up(std::size_t at, FarEntry entry);
  void far_sift_down(std::size_t at, FarEntry entry);
  void bring_near();

  std::vector<std::vector<RoutineSlot*>> ring_ = std::vector<std::vector<RoutineSlot*>>(kBuckets);
  // The first bucket whose time has not wholly passed; the ring holds the
  // buckets from it to kBuckets - 1 after it.
  std::int64_t first_ = 0;
  // The first bucket's entries were all looked at, and none is due before this.
  double first_checked_until_ = -1;
  std::vector<FarEntry> far_;
  std::vector<Place> places_;
  std::size_t size_ = 0;
};

}  // namespace curb
