#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <set>

#include "engine/core/routine_slot.h"
#include "engine/core/wait_queue.h"

namespace curb {
namespace {

// Random pushes, removals, pops and takes of what is due against an ordered
// set of (due, start order): the queue hands out exactly what the set says,
// and every slot knows where it sits.
TEST(WaitQueue, HandsOutTheSoonestFirstTiesInStartOrderThroughRemovals) {
  std::mt19937 random(7);
  std::deque<RoutineSlot> slots;
  std::set<std::pair<double, std::uint64_t>> expected;
  std::vector<RoutineSlot*> queued;
  WaitQueue queue;
  for (int step = 0; step < 20000; ++step) {
    const unsigned roll = random() % 10;
    if (roll < 5 || queued.empty()) {
      RoutineSlot& slot = slots.emplace_back();
      slot.seq = slots.size();
      slot.id = static_cast<std::uint32_t>(slots.size() - 1);
      slot.due = static_cast<double>(random() % 50);  // many ties
      queue.push(slot);
      queued.push_back(&slot);
      expected.insert({slot.due, slot.seq});
    } else if (roll < 8) {
      const std::size_t at = random() % queued.size();
      RoutineSlot* gone = queued[at];
      queued.erase(queued.begin() + static_cast<long>(at));
      queue.remove(*gone);
      EXPECT_EQ(gone->queue, nullptr);
      expected.erase({gone->due, gone->seq});
    } else if (roll == 9) {
      // A few due or a good many, so that both ways of taking them are used.
      const double now = expected.begin()->first + static_cast<double>(random() % 6);
      std::vector<DueSlot> out;
      queue.take_due(now, out);
      std::set<std::pair<double, std::uint64_t>> taken;
      for (const DueSlot& d : out) {
        EXPECT_EQ(d.slot->queue, nullptr);
        EXPECT_EQ(d.seq, d.slot->seq);
        taken.insert({d.slot->due, d.seq});
        std::erase(queued, d.slot);
      }
      const auto rest = expected.upper_bound({now, UINT64_MAX});
      ASSERT_EQ(taken, (std::set<std::pair<double, std::uint64_t>>(expected.begin(), rest)));
      expected.erase(expected.begin(), rest);
    } else {
      ASSERT_EQ(queue.soonest(), expected.begin()->first);
      RoutineSlot& first = queue.pop();
      ASSERT_EQ(std::make_pair(first.due, first.seq), *expected.begin());
      expected.erase(expected.begin());
      std::erase(queued, &first);
    }
    ASSERT_EQ(queue.size(), expected.size());
  }
  for (RoutineSlot* slot : queued) EXPECT_EQ(slot->queue, &queue);
}

TEST(WaitQueue, TakesExactlyWhatIsDueWhetherSomeOrAllAre) {
  struct Row {
    double now;
    std::size_t taken;
  };
  // 9.0 takes them all in one pass; the removed 8 still bounds the latest at 3.0.
  for (const Row row : {Row{0.5, 0}, Row{2.0, 3}, Row{3.0, 5}, Row{9.0, 5}}) {
    std::deque<RoutineSlot> slots(6);
    const double dues[] = {3, 1, 2, 2, 8, 3};
    WaitQueue queue;
    std::uint32_t id = 0;
    for (RoutineSlot& slot : slots) {
      slot.id = id;
      slot.seq = id;
      slot.due = dues[id++];
      queue.push(slot);
    }
    queue.remove(slots[4]);
    std::vector<DueSlot> out;
    queue.take_due(row.now, out);
    EXPECT_EQ(out.size(), row.taken) << row.now;
    for (const DueSlot& due : out) {
      EXPECT_LE(due.slot->due, row.now);
      EXPECT_EQ(due.slot->queue, nullptr);
    }
    EXPECT_EQ(queue.size() + out.size(), 5u) << row.now;
  }
}

TEST(WaitQueue, RemovingWhatIsNotQueuedIsNothing) {
  WaitQueue queue, other;
  RoutineSlot a, b;
  a.due = 1;
  b.id = 1;
  queue.push(a);
  other.remove(a);
  queue.remove(b);
  EXPECT_EQ(queue.size(), 1u);
  EXPECT_EQ(&queue.pop(), &a);
  EXPECT_TRUE(queue.empty());
}

}  // namespace
}  // namespace curb
