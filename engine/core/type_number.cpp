/*
 * Counts up from 1 atomically, so concurrent callers get different numbers.
 */
#include "engine/core/type_number.h"

#include <atomic>

namespace curb {

std::uint32_t next_type_number() {
  static std::atomic<std::uint32_t> next{1};
  return next++;
}

}  // namespace curb
