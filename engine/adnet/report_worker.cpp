#include "engine/adnet/report_worker.h"

#include <limits>

namespace curb::adnet {
namespace {
// Frame times are sums of frame lengths: a report due "at 1 s" must not slip a
// frame on the last bit of a float.
constexpr double kSlack = 1e-9;
constexpr double kNever = std::numeric_limits<double>::infinity();
// A quarter of a second of frames: a few hundred microseconds headless.
constexpr double kWakeAhead = 0.25;
// How long a warmed worker stays awake when the settle is slow to come.
constexpr auto kAwakeAtMost = std::chrono::milliseconds(2);
}  // namespace

ReportWorker::ReportWorker(Pacing pacing, FrameClock clock)
    : pacing_(pacing), clock_(std::move(clock)), next_due_(kNever), thread_([this] { run(); }) {}

void ReportWorker::stop() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  idle_.notify_all();
  thread_.join();
}

void ReportWorker::schedule(double delay, std::function<void()> fire) {
  bool wake = pacing_ == Pacing::real_time;
  {
    std::lock_guard lock(mutex_);
    queue_.push(Pending{now_locked() + delay, next_order_++, std::move(fire)});
    note_next_due_locked();
    if (delay <= kWakeAhead && warm_locked()) wake = true;
  }
  // Frame-locked, nothing fires before the next settle: the worker is only
  // woken ahead of it.
  if (wake) wake_.notify_all();
}

void ReportWorker::note_next_due_locked() {
  next_due_.store(queue_.empty() ? kNever : queue_.top().due, std::memory_order_release);
}

double ReportWorker::now() const {
  std::lock_guard lock(mutex_);
  return now_locked();
}

double ReportWorker::now_locked() const {
  if (pacing_ == Pacing::frame_locked) return clock_ ? clock_() : 0;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void ReportWorker::settle() {
  if (pacing_ != Pacing::frame_locked) return;
  // Most frames have nothing due: no lock, no waking an idle thread. Outside a
  // settle only this thread schedules, so the earliest due time is current.
  const double now = clock_ ? clock_() : 0;
  const double next = next_due_.load(std::memory_order_acquire);
  if (next > now + kSlack) {
    if (next <= now + kWakeAhead) warm_up();
    return;
  }
  std::unique_lock lock(mutex_);
  ++handoffs_;
  settling_ = true;
  busy_ = true;
  released_ = now_locked();
  wake_.notify_all();
  // The worker takes microseconds to fire: sleeping on it would cost the main
  // thread a wake-up of its own, longer than that.
  lock.unlock();
  const auto until = std::chrono::steady_clock::now() + kAwakeAtMost;
  while (busy_ && !stopping_ && std::chrono::steady_clock::now() < until) {
    std::this_thread::yield();
  }
  lock.lock();
  idle_.wait(lock, [this] { return stopping_ || (!firing_ && !due_locked()); });
  // What is scheduled from now on waits for the next settle, however early it
  // falls due: between frames nothing fires.
  settling_ = false;
}

bool ReportWorker::warm_locked() {
  if (pacing_ != Pacing::frame_locked || warm_) return false;
  warm_ = true;
  return true;
}

void ReportWorker::warm_up() {
  {
    std::lock_guard lock(mutex_);
    if (!warm_locked()) return;
  }
  wake_.notify_all();
}

// Only the settle fires anything: waiting awake changes when the worker runs,
// never what it does.
void ReportWorker::wait_awake() {
  const auto until = std::chrono::steady_clock::now() + kAwakeAtMost;
  while (!settling_ && !stopping_ && std::chrono::steady_clock::now() < until) {
    std::this_thread::yield();
  }
}

bool ReportWorker::due_locked() const {
  if (queue_.empty()) return false;
  if (pacing_ == Pacing::real_time) return queue_.top().due <= now_locked();
  return settling_ && queue_.top().due <= released_ + kSlack;
}

void ReportWorker::run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (due_locked()) {
      // priority_queue::top is const: the function is copied out, then popped.
      std::function<void()> fire = queue_.top().fire;
      queue_.pop();
      note_next_due_locked();
      firing_ = true;
      lock.unlock();
      fire();
      lock.lock();
      firing_ = false;
      idle_.notify_all();
      continue;
    }
    // Nothing (more) due: a settle may go on.
    busy_ = false;
    if (pacing_ == Pacing::real_time && !queue_.empty()) {
      const auto due = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                    std::chrono::duration<double>(queue_.top().due));
      wake_.wait_until(lock, due);
    } else if (warm_) {
      lock.unlock();
      wait_awake();
      lock.lock();
      warm_ = false;
    } else {
      wake_.wait(lock);
    }
  }
}

}  // namespace curb::adnet
