#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace curb::adnet {

// What the game asked of the ad networks (requests, shows, hides, destroys), one
// line a call, for the console's `ads` command. Safe from any thread. No line
// ever carries the secondary network's credentials.
class CallLog {
 public:
  void write(std::string line);
  std::vector<std::string> lines() const;
  // The lines written since the previous call (a reading cursor).
  std::vector<std::string> take_new();

 private:
  mutable std::mutex mutex_;
  Log log_;
};

}  // namespace curb::adnet
