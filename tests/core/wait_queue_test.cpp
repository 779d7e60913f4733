/*
 * Checks WaitQueue, which holds RoutineSlots by due time and hands out those whose time has come.
 * A long random run compares it with an ordered set kept as a model; three short cases pin down
 * removals, due times that are never reached and removing a slot the queue does not hold. The
 * slot's own queue pointer is checked along the way: it names the queue while the slot waits and
 * is null once the slot is taken or removed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <random>
#include <set>

#include "engine/core/routine_slot.h"
#include "engine/core/wait_queue.h"

namespace curb {
namespace {

using Waits = std::set<std::pair<double, std::uint64_t>>;

// Random waits (overdue, due soon, due far ahead), removals and a
// clock that creeps, stands still or jumps, against an ordered set of (due,
// start order): each take hands out exactly what is due, and every slot
// still queued knows it.
TEST(WaitQueue, TakesExactlyWhatIsDueThroughRemovalsStillClocksAndJumps) {
  std::mt19937 random(7);
  // A deque, because emplace_back leaves earlier elements where they are; the queue and `queued`
  // both keep pointers to them.
  std::deque<RoutineSlot> slots;
  Waits expected;
  std::vector<RoutineSlot*> queued;
  WaitQueue queue;
  double clock = 0;
  for (int step = 0; step < 40000; ++step) {
    const unsigned roll = random() % 10;
    // Half the rolls push, two in ten remove, three in ten move the clock. With nothing queued a
    // push is forced, so the modulo by queued.size() below never divides by zero.
    if (roll < 5 || queued.empty()) {
      RoutineSlot& slot = slots.emplace_back();
      // Sequence numbers run from 1 without repeats, so two slots with equal due times remain two
      // entries of the set.
      slot.seq = slots.size();
      const double spans[] = {-1.0, 0.05, 2.0, 30.0};  // overdue, next frames, near, far
      slot.due = clock + spans[random() % 4] * static_cast<double>(random() % 100) / 100.0;
      queue.push(slot);
      queued.push_back(&slot);
      expected.insert({slot.due, slot.seq});
    } else if (roll < 7) {
      const std::size_t at = random() % queued.size();
      RoutineSlot* gone = queued[at];
      queued.erase(queued.begin() + static_cast<long>(at));
      queue.remove(*gone);
      EXPECT_EQ(gone->queue, nullptr);
      expected.erase({gone->due, gone->seq});
    } else {
      const double steps[] = {0.0, 1.0 / 60, 1.0 / 60, 0.1, 20.0};
      clock += steps[random() % 5];
      std::vector<DueSlot> out;
      queue.take_due(clock, out);
      Waits taken;
      for (const DueSlot& d : out) {
        EXPECT_EQ(d.slot->queue, nullptr);
        EXPECT_EQ(d.seq, d.slot->seq);
        taken.insert({d.slot->due, d.seq});
        std::erase(queued, d.slot);
      }
      // The largest sequence number puts the bound behind every pair due exactly at `clock`, so a
      // slot due at that very time counts as due.
      const auto rest = expected.upper_bound({clock, UINT64_MAX});
      ASSERT_EQ(taken, Waits(expected.begin(), rest)) << "at " << clock;
      expected.erase(expected.begin(), rest);
    }
    ASSERT_EQ(queue.size(), expected.size());
  }
  for (RoutineSlot* slot : queued) EXPECT_EQ(slot->queue, &queue);
}

TEST(WaitQueue, TakesWhatIsDueByTheClockAfterARemoval) {
  struct Row {
    double now;
    std::size_t taken;
  };
  // Equal due times, the last and the soonest after a removal, a jump past all.
  for (const Row row : {Row{0.5, 0}, Row{2.0, 3}, Row{3.0, 5}, Row{9.0, 6}}) {
    std::deque<RoutineSlot> slots(7);
    const double dues[] = {3, 1, 2, 2, 8, 3, 5};
    WaitQueue queue;
    std::uint64_t seq = 0;
    for (RoutineSlot& slot : slots) {
      slot.seq = seq;
      slot.due = dues[seq++];
      queue.push(slot);
    }
    // Takes out the slot due at 5, leaving 1, 2, 2, 3, 3, 8: three are due by 2.0, five by 3.0,
    // all six by 9.0.
    queue.remove(slots[6]);
    std::vector<DueSlot> out;
    queue.take_due(row.now, out);
    EXPECT_EQ(out.size(), row.taken) << row.now;
    for (const DueSlot& due : out) {
      EXPECT_LE(due.slot->due, row.now);
      EXPECT_EQ(due.slot->queue, nullptr);
    }
    EXPECT_EQ(queue.size() + out.size(), 6u) << row.now;
  }
}

TEST(WaitQueue, WaitsOfNoNumberOrBeyondAnyClockNeverComeDue) {
  WaitQueue queue;
  RoutineSlot never, forever, soon;
  // NaN compares false with every number, so no clock reaches it.
  never.due = std::nan("");
  forever.due = 1e300;
  soon.due = 1;
  for (RoutineSlot* slot : {&never, &forever, &soon}) queue.push(*slot);
  std::vector<DueSlot> out;
  queue.take_due(1e200, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].slot, &soon);
  EXPECT_EQ(queue.size(), 2u);
}

TEST(WaitQueue, RemovingWhatIsNotQueuedIsNothing) {
  WaitQueue queue, other;
  RoutineSlot a, b;
  a.due = 1;
  queue.push(a);
  // `a` waits in the other queue and `b` in none; neither call may disturb `a`.
  other.remove(a);
  queue.remove(b);
  EXPECT_EQ(queue.size(), 1u);
  std::vector<DueSlot> out;
  queue.take_due(1, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].slot, &a);
  EXPECT_TRUE(queue.empty());
}

}  // namespace
}  // namespace curb
