/*
 * Drives a ReportWorker under both pacings and checks what fires, in what order and on which
 * thread. In the frame-locked tests a local double is the clock: the test moves it, calls
 * settle(), then reads what the callbacks noted. Fired is shared with the worker's thread, so the
 * callbacks write under its mutex. The real-time test has no settle() to wait in and uses the
 * condition variable instead.
 */
#include "engine/adnet/report_worker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace curb::adnet {
namespace {

// What fired, in order, and on which thread. Filled on the worker, read after
// settle() or under the lock.
struct Fired {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::string> names;
  std::vector<std::thread::id> threads;

  // The closure owns its name but points back at this Fired, so a Fired must outlive the worker
  // holding the closure. The tests declare it before the worker, which is therefore destroyed
  // first.
  std::function<void()> note(std::string name) {
    return [this, name = std::move(name)] {
      std::lock_guard lock(mutex);
      names.push_back(name);
      threads.push_back(std::this_thread::get_id());
      changed.notify_all();
    };
  }
  std::vector<std::string> snapshot() {
    std::lock_guard lock(mutex);
    return names;
  }
};

TEST(ReportWorker, FrameLockedFiresOnlyWhatIsDueAndOnlyInsideSettle) {
  double now = 0;
  Fired fired;
  ReportWorker worker(Pacing::frame_locked, [&] { return now; });
  worker.schedule(0.5, fired.note("half"));
  worker.schedule(0, fired.note("now"));
  worker.schedule(1.0, fired.note("one"));
  EXPECT_TRUE(fired.snapshot().empty());

  worker.settle();
  EXPECT_EQ(fired.snapshot(), std::vector<std::string>{"now"});
  now = 0.49;
  worker.settle();
  EXPECT_EQ(fired.snapshot().size(), 1u);
  // One settle passes both 0.5 and 1.0, and the two fire by due time.
  now = 1.0;
  worker.settle();
  EXPECT_EQ(fired.snapshot(), (std::vector<std::string>{"now", "half", "one"}));
  for (std::thread::id t : fired.threads) EXPECT_NE(t, std::this_thread::get_id());
}

TEST(ReportWorker, TiesFireInScheduleOrderAndChainsWithinOneSettle) {
  double now = 2;
  Fired fired;
  ReportWorker worker(Pacing::frame_locked, [&] { return now; });
  worker.schedule(0, [&] {
    fired.note("first")();
    // Due at the same time 2 as "second" but scheduled after it, so it goes behind it and still
    // fires before settle() returns.
    worker.schedule(0, fired.note("scheduled by first"));
  });
  worker.schedule(0, fired.note("second"));
  worker.settle();
  EXPECT_EQ(fired.snapshot(), (std::vector<std::string>{"first", "second", "scheduled by first"}));
}

TEST(ReportWorker, ASumOfFrameTimesDoesNotSlipAFrame) {
  double now = 0;
  Fired fired;
  ReportWorker worker(Pacing::frame_locked, [&] { return now; });
  worker.schedule(1.0, fired.note("due"));
  for (int i = 0; i < 60; ++i) now += 1.0 / 60.0;  // not exactly 1.0 in binary
  worker.settle();
  EXPECT_EQ(fired.snapshot().size(), 1u);
}

TEST(ReportWorker, FramesWithNothingDueLeaveTheWorkerAsleep) {
  double now = 0;
  Fired fired;
  ReportWorker worker(Pacing::frame_locked, [&] { return now; });
  for (int i = 0; i < 100; ++i) worker.settle();
  EXPECT_EQ(worker.handoffs(), 0u) << "an empty queue";

  worker.schedule(1.0, fired.note("due"));
  // 59 frames reach about 0.983 s, short of 1.0; the sixtieth makes the report due.
  for (int i = 0; i < 59; ++i) {
    now += 1.0 / 60.0;
    worker.settle();
  }
  EXPECT_EQ(worker.handoffs(), 0u) << "a report not due yet";
  EXPECT_TRUE(fired.snapshot().empty());
  now += 1.0 / 60.0;
  worker.settle();
  EXPECT_EQ(worker.handoffs(), 1u);
  EXPECT_EQ(fired.snapshot(), std::vector<std::string>{"due"}) << "fired on the frame it fell due";
  for (int i = 0; i < 10; ++i) worker.settle();
  EXPECT_EQ(worker.handoffs(), 1u) << "the queue is empty again";
}

TEST(ReportWorker, RealTimeFiresOnItsOwnThreadInOrder) {
  Fired fired;
  ReportWorker worker(Pacing::real_time);
  worker.schedule(0, fired.note("a"));
  worker.schedule(0, fired.note("b"));
  // wait_for releases this lock while it waits and holds it again on return, so the fields can be
  // read directly. Calling snapshot() here would lock the same mutex twice on one thread.
  std::unique_lock lock(fired.mutex);
  // A safety net for a broken worker, not a timing: both are due at once.
  ASSERT_TRUE(fired.changed.wait_for(lock, std::chrono::seconds(30),
                                     [&] { return fired.names.size() == 2; }));
  EXPECT_EQ(fired.names, (std::vector<std::string>{"a", "b"}));
  EXPECT_NE(fired.threads[0], std::this_thread::get_id());
}

}  // namespace
}  // namespace curb::adnet
