#pragma once

#include <cstdint>
#include <random>

namespace curb {

// Seeded random numbers: the same seed plays the same game.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
  void seed(std::uint64_t seed) { engine_.seed(seed); }
  // An integer in [min, max); `min` when the range is empty.
  int range(int min, int max);

 private:
  std::mt19937_64 engine_;
};

}  // namespace curb
