/*
 * Puts a mutex around a plain log, so that lines written from several threads do not corrupt it or
 * its cursor.
 */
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

std::vector<std::string> CallLog::take_new() {
  std::lock_guard lock(mutex_);
  return log_.take_new();
}

}  // namespace curb::adnet
