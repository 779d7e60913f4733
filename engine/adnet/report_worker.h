#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

namespace curb::adnet {

// How the networks' clock runs.
enum class Pacing {
  // The window: reports fire at their real time, whenever that falls.
  real_time,
  // Headless and tests: the clock is the frame clock (the runtime's real time),
  // and reports fire only inside settle(), so a run is the same every time.
  frame_locked,
};

// Real seconds as the main thread sees them. A frame-locked worker reads it on
// the calling thread when scheduling, and on its own thread only inside settle(),
// while the main thread waits.
using FrameClock = std::function<double()>;

// The networks' own thread. Reports are scheduled on it at a due time in real
// seconds and fire there, in due order (ties in the order scheduled), the way an
// ad SDK calls its listeners from a thread of its own.
class ReportWorker {
 public:
  // A frame-locked worker without a clock stays at time 0.
  explicit ReportWorker(Pacing pacing, FrameClock clock = nullptr);
  ~ReportWorker() { stop(); }
  ReportWorker(const ReportWorker&) = delete;
  ReportWorker& operator=(const ReportWorker&) = delete;

  // Safe from any thread, the worker included: `fire` runs on the worker once
  // `delay` seconds have passed on the clock.
  void schedule(double delay, std::function<void()> fire);

  // Frame-locked only (nothing under real time): fires everything due by now on the worker, and
  // returns once it has all fired (reports a fired report schedules for now included). With
  // nothing due it returns at once, and the worker sleeps on.
  void settle();

  // Ends the thread, after the report firing now if any; what has not fired yet never will.
  // Not from the worker itself.
  void stop();

  // The clock's seconds now, as due times are reckoned.
  double now() const;

  // Frame-locked: how many settles had something due and woke the worker for it.
  // Main thread only.
  std::uint64_t handoffs() const { return handoffs_; }

 private:
  struct Pending {
    double due;
    std::uint64_t order;
    std::function<void()> fire;
  };
  struct Later {
    bool operator()(const Pending& a, const Pending& b) const {
      return a.due != b.due ? a.due > b.due : a.order > b.order;
    }
  };

  void run();
  // Frame-locked, a report falls due within a quarter second of frames: the
  // worker is woken now, while the main thread runs the frames in between, and
  // waits awake for the settle. A thread woken from a long sleep takes longer to
  // run again than a headless frame takes. True when it needs waking.
  bool warm_locked();
  void warm_up();
  void wait_awake();
  double now_locked() const;
  bool due_locked() const;
  void note_next_due_locked();

  const Pacing pacing_;
  const FrameClock clock_;
  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::priority_queue<Pending, std::vector<Pending>, Later> queue_;
  std::uint64_t next_order_ = 0;
  // Read without the lock by a worker waiting awake.
  std::atomic<bool> settling_ = false;
  std::atomic<bool> stopping_ = false;
  // A settle waits awake while the worker may still have something to fire.
  std::atomic<bool> busy_ = false;
  // Woken ahead of a settle, or about to be.
  bool warm_ = false;
  double released_ = 0;
  bool firing_ = false;
  // The earliest due time in the queue (infinity when empty), written under the
  // lock, read without it by settle() to skip a frame with nothing due.
  std::atomic<double> next_due_;
  std::uint64_t handoffs_ = 0;
  std::thread thread_;
};

}  // namespace curb::adnet
