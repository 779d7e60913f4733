#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>

namespace curb::monkey {

// The two stores a run starts from: nothing played yet, or every level
// unlocked, every character bought, cash in hand.
enum class Store { Fresh, Finished };

struct Job {
  std::filesystem::path content;
  std::string scene;
  Store store = Store::Fresh;
  std::uint64_t seed = 1;
  int frames = 1000;
};

// How a run went: `fault` is empty when nothing went wrong.
struct Outcome {
  std::string fault;
  std::int64_t frames = 0;
};

// Plays `job` headless with a random player, recording it to `recording`, and
// stops at the first error line or lost progress: cash spent on nothing, or
// fewer levels unlocked than before. `frames_done` counts the frames as they
// run, for a watch on hangs.
Outcome play(const Job& job, const std::filesystem::path& recording,
             std::atomic<std::int64_t>& frames_done);

}  // namespace curb::monkey
