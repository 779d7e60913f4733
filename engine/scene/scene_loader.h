#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/runtime.h"
#include "engine/scene/description_cache.h"
#include "engine/scene/scene_description.h"
#include "engine/scene/scene_issue.h"
#include "engine/scene/scene_loader_thread.h"
#include "engine/scene/scene_manifest.h"

namespace curb {

// A scene loading in the background. Read by the game on the main thread.
//
// It moves through fixed stages, one a frame: read (0.25), parsed (0.5) and
// described (0.75) by the loading thread, then checked against the schemas on
// the main thread (1, ready). Asked for in frame N, it is read at the start of
// frame N+1 and ready at the start of frame N+4; allowed, it switches in at the
// end of that frame. Under the manual clock the main thread waits for each
// stage at its frame, so these frames never depend on how fast the thread ran;
// under the steady clock a stage the thread has not finished waits for a later
// frame instead, and frames stay short. A bad file fails the load at the frame
// of the stage that found it. Stages are taken at the start of a frame, right
// after the work other threads posted (ad reports), so the two keep one order.
class SceneLoad {
 public:
  explicit SceneLoad(std::string scene_name) : scene_name_(std::move(scene_name)) {}

  const std::string& scene_name() const { return scene_name_; }
  // From 0 to 1, one stage at a time; 1 once the scene is ready to switch in.
  float progress() const { return progress_; }
  // Ready and waiting for its activation to be allowed.
  bool ready() const { return stage_ == Stage::Ready; }
  // The scene has switched in, or the load failed.
  bool done() const { return stage_ == Stage::Done || stage_ == Stage::Failed; }
  bool failed() const { return stage_ == Stage::Failed; }
  const std::string& error() const { return error_; }

  // Allowed unless held: a ready load switches in at the end of the first
  // frame that finds it ready and allowed. Holding it in the frame the load
  // starts is always in time.
  bool allow_activation() const { return allow_activation_; }
  void set_allow_activation(bool allow) { allow_activation_ = allow; }

 private:
  friend class SceneLoader;
  enum class Stage { Loading, Ready, Switching, Done, Failed };

  std::string scene_name_;
  float progress_ = 0;
  Stage stage_ = Stage::Loading;
  int stages_shown_ = 0;          // of the loading thread's, up to kDescribed
  std::int64_t stage_frame_ = 0;  // of its last stage, or when it was asked for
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
  // scene is ready and its activation is allowed (see SceneLoad for the frames).
  // Never null: an unknown name gives a load that has already failed.
  std::shared_ptr<SceneLoad> load_background(std::string_view name);
  // Describes every scene file of the manifest on a thread of its own, in the
  // manifest's order, so that a level's first load finds its description made
  // as its later loads do. Only when the game starts: what a load waits for
  // changes, never what it gives. A file that cannot be described is left for
  // its own load to report.
  void describe_ahead();

  void frame_start() override;

 private:
  struct Loading {
    std::shared_ptr<SceneLoad> load;
    std::unique_ptr<SceneLoaderThread> thread;
  };

  void advance(Loading& loading);
  void check(SceneLoad& load, std::shared_ptr<const SceneDescription> description);
  // The scene's description as the files read now; SceneFileError when bad.
  std::shared_ptr<const SceneDescription> describe(const std::string& file);
  // The check against the schemas: issues for one not checked before.
  std::vector<SceneIssue> check_once(const SceneDescription& description);
  static void request_switch(Runtime& runtime, const std::shared_ptr<SceneLoad>& load);
  static void fail(Runtime& runtime, SceneLoad& load, const std::string& why);
  static void populate(Runtime& runtime, const SceneDescription& description);

  Runtime& runtime_;
  std::filesystem::path content_dir_;
  SceneManifest manifest_;
  // Under the manual clock: the main thread waits for each stage at its frame.
  const bool frame_locked_;
  DescriptionCache cache_;
  // Last: the loading threads join before what they use goes.
  std::vector<Loading> loads_;
  std::jthread ahead_;
};

}  // namespace curb
