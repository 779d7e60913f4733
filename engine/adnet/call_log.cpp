#include "engine/adnet/call_log.h"

namespace curb::adnet {

void CallLog::write(std::string line) {
  std::lock_guard lock(mutex_);
  log_.write(std::move(line));
}

std::vector<std::string> CallLog::lines() const {
  std::lock_guard lock(mutex_);
  return log_.lines();
}

}  // namespace curb::adnet
