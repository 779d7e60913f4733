/*
 * Keeps the newest lines in a capped queue, while the written total and digest also cover lines
 * already dropped from it.
 */
#include "engine/core/log.h"

#include <algorithm>

namespace curb {

void Log::write(std::string line) {
  if (sink_) sink_(line);
  // FNV-1a over the line and its end.
  for (const char c : line) digest_ = (digest_ ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  digest_ = (digest_ ^ '\n') * 1099511628211ull;
  lines_.push_back(std::move(line));
  ++written_;
  if (lines_.size() > kKept) lines_.pop_front();
}

std::vector<std::string> Log::take_new() {
  const std::size_t first_kept = written_ - lines_.size();
  // With 20005 written and 20000 kept, first_kept is 5; a cursor at 3 is raised to 5, so dropped
  // lines are skipped.
  const std::size_t from = std::max(read_, first_kept) - first_kept;
  read_ = written_;
  return {lines_.begin() + static_cast<long>(from), lines_.end()};
}

bool Log::contains(std::string_view line) const {
  return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

void Log::clear() {
  lines_.clear();
  written_ = 0;
  read_ = 0;
  start_text_digest();
}

}  // namespace curb
