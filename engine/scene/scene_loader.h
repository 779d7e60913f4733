#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/runtime.h"
#include "engine/scene/scene_description.h"
#include "engine/scene/scene_manifest.h"

namespace curb {

// A scene loading in the background. Read by the game on the main thread.
class SceneLoad {
 public:
  explicit SceneLoad(std::string scene_name) : scene_name_(std::move(scene_name)) {}

  const std::string& scene_name() const { return scene_name_; }
  // From 0 to 1 as the file is read, parsed and described (on the loading
  // thread) and then checked against the schemas (on the main thread); 1 once
  // the scene is ready to switch in.
  float progress() const { return progress_.load(); }
  // Ready and waiting for its activation to be allowed.
  bool ready() const { return stage_ == Stage::Ready; }
  // The scene has switched in, or the load failed.
  bool done() const { return stage_ == Stage::Done || stage_ == Stage::Failed; }
  bool failed() const { return stage_ == Stage::Failed; }
  const std::string& error() const { return error_; }

  // Allowed unless held: a ready load switches in at the end of the next frame
  // that finds it allowed. Holding it in the frame the load starts is always in
  // time, since the loading thread hands over at the start of a later frame.
  bool allow_activation() const { return allow_activation_; }
  void set_allow_activation(bool allow) { allow_activation_ = allow; }

 private:
  friend class SceneLoader;
  enum class Stage { Loading, Ready, Switching, Done, Failed };

  std::string scene_name_;
  std::atomic<float> progress_{0};
  // Everything below belongs to the main thread.
  Stage stage_ = Stage::Loading;
  bool allow_activation_ = true;
  std::string error_;
  std::shared_ptr<const SceneDescription> description_;
  std::int64_t switch_frame_ = 0;
};

// Loads scenes by their manifest name. A service of the runtime:
//   runtime.provide(std::make_unique<SceneLoader>(runtime, content_dir));
// An unknown name or a bad file writes one error-log line and fails the load;
// the running scene goes on untouched.
class SceneLoader : public EngineSystem {
 public:
  // Reads the manifest of `content_dir`; SceneFileError when it is bad.
  SceneLoader(Runtime& runtime, std::filesystem::path content_dir);
  ~SceneLoader() override;
  SceneLoader(const SceneLoader&) = delete;
  SceneLoader& operator=(const SceneLoader&) = delete;

  const SceneManifest& manifest() const { return manifest_; }
  const std::filesystem::path& content_dir() const { return content_dir_; }

  // Reads and checks the scene now and switches to it at the end of this frame.
  // False (and one error line) when it cannot be loaded.
  bool load(std::string_view name);
  // Reads and parses on a loading thread; switches on the main thread once the
  // scene is ready and its activation is allowed. Never null: an unknown name
  // gives a load that has already failed.
  std::shared_ptr<SceneLoad> load_background(std::string_view name);

  void frame_start() override;

 private:
  struct Worker {
    std::shared_ptr<std::atomic<bool>> finished;
    std::jthread thread;
  };

  static void hand_over(Runtime& runtime, const std::shared_ptr<SceneLoad>& load,
                        std::shared_ptr<const SceneDescription> description,
                        const std::string& error);
  static void request_switch(Runtime& runtime, const std::shared_ptr<SceneLoad>& load);
  static void fail(Runtime& runtime, SceneLoad& load, const std::string& why);
  static void populate(Runtime& runtime, const SceneDescription& description);

  Runtime& runtime_;
  std::filesystem::path content_dir_;
  SceneManifest manifest_;
  std::vector<std::shared_ptr<SceneLoad>> loads_;
  std::vector<Worker> workers_;
};

}  // namespace curb
