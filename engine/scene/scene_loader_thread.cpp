/*
 * Runs one scene load on its own thread and publishes the outcome through done_, error_ and
 * description_, all guarded by mutex_. run() works through the stages and calls finish() after
 * each, which wakes whoever waits in reached(). A caller asks reached() first, then failure(), and
 * takes description() last.
 */
#include "engine/scene/scene_loader_thread.h"

#include "engine/scene/json_file.h"
#include "engine/scene/scene_describe.h"

namespace curb {

SceneLoaderThread::SceneLoaderThread(std::filesystem::path path, std::string file,
                                     DescriptionCache& cache)
    : thread_([this, path = std::move(path), file = std::move(file), &cache] {
        // The cache is captured by reference and must outlive the thread; path and file are moved
        // into the closure, so the caller's own may go.
        run(path, file, cache);
      }) {}

void SceneLoaderThread::run(const std::filesystem::path& path, const std::string& file,
                            DescriptionCache& cache) {
  try {
    std::string text = read_content_text(path, file);
    finish(kRead);
    auto description = cache.find(file, text);
    if (description) {
      finish(kParsed);
    } else {
      nlohmann::json root = parse_content_json(text, file);
      finish(kParsed);
      description = cache.keep(text, describe_scene(std::move(root), file, cache.content_dir()));
    }
    {
      // Stored before kDescribed is reported; the other way round, a caller could see the stage
      // done and still get a null description.
      std::lock_guard lock(mutex_);
      description_ = std::move(description);
    }
    finish(kDescribed);
  } catch (const std::exception& e) {
    std::lock_guard lock(mutex_);
    error_ = e.what();
    // A failure says why in the text the scene's error line carries; an
    // exception without a message still fails the load.
    if (error_.empty()) error_ = "loading failed";
  }
  changed_.notify_all();
}

void SceneLoaderThread::finish(int stage) {
  {
    std::lock_guard lock(mutex_);
    done_ = stage;
  }
  changed_.notify_all();
}

bool SceneLoaderThread::reached(int stage, bool wait) {
  std::unique_lock lock(mutex_);
  // The predicate is tested under the lock before sleeping, so a stage finished earlier is not
  // missed.
  if (wait) changed_.wait(lock, [&] { return reached_locked(stage); });
  return reached_locked(stage);
}

std::string SceneLoaderThread::failure(int stage) {
  std::lock_guard lock(mutex_);
  // If parsing fails, done_ is 1: kRead gives an empty text, kParsed and kDescribed both give the
  // error.
  return done_ >= stage ? std::string() : error_;
}

std::shared_ptr<const SceneDescription> SceneLoaderThread::description() {
  std::lock_guard lock(mutex_);
  return description_;
}

}  // namespace curb
