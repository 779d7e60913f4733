/*
 * Draws integers from the seeded engine; an empty range leaves its state unchanged.
 */
#include "engine/core/random.h"

namespace curb {

int Random::range(int min, int max) {
  if (max <= min) return min;
  return std::uniform_int_distribution<int>(min, max - 1)(engine_);
}

}  // namespace curb
