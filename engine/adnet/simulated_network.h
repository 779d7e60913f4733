#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <utility>

#include "engine/adnet/call_log.h"
#include "engine/adnet/report_worker.h"

namespace curb::adnet {

// What both simulated networks stand on: their settings, the call log they
// write under the network's name, the seeded random stream their outcomes are
// drawn from, the lock over their state, and the worker their reports reach the
// listener on. Each network stops the worker first thing in its destructor, so
// that nothing fires into a member of its own that is already gone.
template <class Report, class Settings>
class SimulatedNetwork {
 public:
  // Runs on the worker thread, one report at a time, in order.
  using Listener = std::function<void(const Report&)>;

  SimulatedNetwork(CallLog& log, Settings settings, std::uint64_t seed, Pacing pacing,
                   FrameClock clock = nullptr)
      : settings_(std::move(settings)),
        worker_(pacing, std::move(clock)),
        log_(log),
        random_(seed) {}
  SimulatedNetwork(const SimulatedNetwork&) = delete;
  SimulatedNetwork& operator=(const SimulatedNetwork&) = delete;

  ReportWorker& worker() { return worker_; }

  void set_listener(Listener listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
  }

 protected:
  ~SimulatedNetwork() = default;

  // A line of the call log, under the network's name: "primary: start ...".
  void note(const std::string& line) { log_.write(std::string(Settings::kNetwork) + ": " + line); }

  // `report` to the listener `delay` seconds from now, unless `still` (run
  // under the lock when it fires) says what it reports is over.
  void report_later(double delay, Report report, std::function<bool()> still = nullptr) {
    worker_.schedule(delay, [this, report = std::move(report), still = std::move(still)] {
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

  const Settings settings_;
  mutable std::mutex mutex_;
  ReportWorker worker_;

 private:
  CallLog& log_;
  std::mt19937_64 random_;
  Listener listener_;
};

}  // namespace curb::adnet
