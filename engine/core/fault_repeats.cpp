/*
 * Counts repeats of a fault in `seen_`, keyed by the line's full text, and writes the count once
 * the line goes quiet. A settled line is forgotten, so its next raise counts as new and is written
 * in full again.
 */
#include "engine/core/fault_repeats.h"

#include <algorithm>
#include <vector>

namespace curb {

namespace {

// Real time is a sum of frame times; a second of 1/60 s frames must not fall
// short of a second by a rounding error.
constexpr double kTimeSlack = 1e-9;

}  // namespace

bool FaultRepeats::first(const std::string& line, double now) {
  auto [it, fresh] = seen_.try_emplace(line, Seen{now, 0, next_order_});
  if (fresh) {
    ++next_order_;
    return true;
  }
  // Quiet is measured from the latest raise: one at 5.0 holds the entry until 6.0.
  it->second.last = now;
  ++it->second.repeats;
  return false;
}

void FaultRepeats::settle(double now, Log& log) {
  if (seen_.empty()) return;
  write_stopped(now, false, log);
}

void FaultRepeats::settle_all(Log& log) {
  write_stopped(0, true, log);
}

void FaultRepeats::write_stopped(double now, bool all, Log& log) {
  std::vector<std::pair<std::uint64_t, std::string>> counts;
  for (auto it = seen_.begin(); it != seen_.end();) {
    const Seen& seen = it->second;
    if (!all && now + kTimeSlack < seen.last + kQuietSeconds) {
      ++it;
      continue;
    }
    // A line raised once has nothing to count and is dropped silently.
    if (seen.repeats > 0) {
      const std::string times =
          seen.repeats == 1 ? "once" : with_thousands(seen.repeats) + " times";
      counts.emplace_back(seen.order, it->first + " (repeated " + times + ")");
    }
    it = seen_.erase(it);
  }
  // The hash map has no set order, so the unique order numbers restore it.
  std::sort(counts.begin(), counts.end());
  for (auto& [order, line] : counts) log.write(std::move(line));
}

std::string with_thousands(std::uint64_t n) {
  std::string digits = std::to_string(n);
  // Inserting from the right keeps earlier positions valid: 4799 takes its comma at index 1, while
  // 999 starts at 0 and gets none.
  for (auto at = static_cast<long>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
  return digits;
}

}  // namespace curb
