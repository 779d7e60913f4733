#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/log.h"

namespace curb {

// Folds a fault the frames keep raising into two lines: the first one as it
// is, and once it has stopped coming (a second of real time without it) one
// more with the count, "... (repeated 4,799 times)". A broken scene writes a
// line, not a flood.
class FaultRepeats {
 public:
  static constexpr double kQuietSeconds = 1.0;

  // Whether `line`, raised at real time `now`, is to be written: false for a
  // repeat of a line still coming, which is counted instead.
  bool first(const std::string& line, double now);
  // Writes the count of every fault that has stopped by `now`, in the order
  // the faults were first written.
  void settle(double now, Log& log);
  // At the end of the run: every count still open.
  void settle_all(Log& log);

 private:
  struct Seen {
    double last;
    std::uint64_t repeats;
    std::uint64_t order;
  };
  void write_stopped(double now, bool all, Log& log);

  std::unordered_map<std::string, Seen> seen_;
  std::uint64_t next_order_ = 0;
};

// 4799 as "4,799".
std::string with_thousands(std::uint64_t n);

}  // namespace curb
