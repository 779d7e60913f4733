#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <random>
#include <utility>

#include "engine/adnet/call_log.h"
#include "engine/adnet/report_worker.h"

namespace curb::adnet {

// What both simulated networks stand on: the call log they write, the seeded
// random stream their outcomes are drawn from, the lock over their state, and
// the listener their reports reach on the worker thread. Each network keeps its
// own worker as its last member, so that the worker stops before anything it
// calls into is gone.
template <class Report>
class SimulatedNetwork {
 public:
  // Runs on the worker thread, one report at a time, in order.
  using Listener = std::function<void(const Report&)>;

  SimulatedNetwork(const SimulatedNetwork&) = delete;
  SimulatedNetwork& operator=(const SimulatedNetwork&) = delete;

  void set_listener(Listener listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
  }

 protected:
  SimulatedNetwork(CallLog& log, std::uint64_t seed) : log_(log), random_(seed) {}
  ~SimulatedNetwork() = default;

  // `report` to the listener `delay` seconds from now, on `worker`, unless
  // `still` (run under the lock when it fires) says what it reports is over.
  void report_later(ReportWorker& worker, double delay, Report report,
                    std::function<bool()> still) {
    worker.schedule(delay, [this, report = std::move(report), still = std::move(still)] {
      Listener listener;
      {
        std::lock_guard lock(mutex_);
        if (still && !still()) return;
        listener = listener_;
      }
      if (listener) listener(report);
    });
  }

  // Always one draw, so a rate of 0 or 1 leaves the stream where any other would.
  bool chance(double rate) { return std::uniform_real_distribution<double>(0, 1)(random_) < rate; }

  CallLog& log_;
  mutable std::mutex mutex_;

 private:
  std::mt19937_64 random_;
  Listener listener_;
};

}  // namespace curb::adnet
