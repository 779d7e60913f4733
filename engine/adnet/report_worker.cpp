#include "engine/adnet/report_worker.h"

#include <limits>

namespace curb::adnet {
namespace {
// Frame times are sums of frame lengths: a report due "at 1 s" must not slip a
// frame on the last bit of a float.
constexpr double kSlack = 1e-9;
constexpr double kNever = std::numeric_limits<double>::infinity();
}  // namespace

ReportWorker::ReportWorker(Pacing pacing, FrameClock clock)
    : pacing_(pacing), clock_(std::move(clock)), next_due_(kNever), thread_([this] { run(); }) {}

// What has not fired yet never will.
ReportWorker::~ReportWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  idle_.notify_all();
  thread_.join();
}

void ReportWorker::schedule(double delay, std::function<void()> fire) {
  {
    std::lock_guard lock(mutex_);
    queue_.push(Pending{now_locked() + delay, next_order_++, std::move(fire)});
    note_next_due_locked();
  }
  // Frame-locked, nothing fires before the next settle, which wakes the worker
  // itself; one scheduled by a firing report is seen by the worker's own loop.
  if (pacing_ == Pacing::real_time) wake_.notify_all();
}

void ReportWorker::note_next_due_locked() {
  next_due_.store(queue_.empty() ? kNever : queue_.top().due, std::memory_order_release);
}

double ReportWorker::now_locked() const {
  if (pacing_ == Pacing::frame_locked) return clock_ ? clock_() : 0;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void ReportWorker::settle() {
  if (pacing_ != Pacing::frame_locked) return;
  // Most frames have nothing due: no lock, no waking an idle thread. Outside a
  // settle only this thread schedules, so the earliest due time is current.
  if (next_due_.load(std::memory_order_acquire) > (clock_ ? clock_() : 0) + kSlack) return;
  std::unique_lock lock(mutex_);
  ++handoffs_;
  settling_ = true;
  released_ = now_locked();
  wake_.notify_all();
  idle_.wait(lock, [this] { return stopping_ || (!firing_ && !due_locked()); });
  // What is scheduled from now on waits for the next settle, however early it
  // falls due: between frames nothing fires.
  settling_ = false;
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
    if (pacing_ == Pacing::real_time && !queue_.empty()) {
      const auto due = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                    std::chrono::duration<double>(queue_.top().due));
      wake_.wait_until(lock, due);
    } else {
      wake_.wait(lock);
    }
  }
}

}  // namespace curb::adnet
