#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/scene/description_cache.h"
#include "engine/scene/scene_description.h"

namespace curb {

// The loading thread of one background load: it reads, parses and describes a
// scene file, stage after stage (a scene described before and unchanged since
// takes its description from `cache`), and tells the main thread how far it came.
// It touches nothing of the runtime, so the main thread decides alone when
// what it did becomes visible to the game.
class SceneLoaderThread {
 public:
  // What the thread does, in order.
  enum Stage { kRead = 1, kParsed = 2, kDescribed = 3 };

  SceneLoaderThread(std::filesystem::path path, std::string file, DescriptionCache& cache);
  SceneLoaderThread(const SceneLoaderThread&) = delete;
  SceneLoaderThread& operator=(const SceneLoaderThread&) = delete;

  // Whether `stage` is done, or the thread stopped before it; with `wait`, it
  // blocks until one of them holds.
  bool reached(int stage, bool wait);
  // Once reached: why `stage` could not be done, or empty when it was.
  std::string failure(int stage);
  // Once kDescribed is done.
  std::shared_ptr<const SceneDescription> description();

 private:
  void run(const std::filesystem::path& path, const std::string& file, DescriptionCache& cache);
  void finish(int stage);
  bool reached_locked(int stage) const { return done_ >= stage || !error_.empty(); }

  std::mutex mutex_;
  std::condition_variable changed_;
  int done_ = 0;
  std::string error_;  // why stage done_ + 1 failed
  std::shared_ptr<const SceneDescription> description_;
  // Last: it starts once everything above exists, and is joined first.
  std::jthread thread_;
};

}  // namespace curb
