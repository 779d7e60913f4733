#pragma once

#include <memory>

#include "app/options.h"
#include "app/startup.h"
#include "engine/core/clock.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/prefs_store.h"
#include "engine/scene/scene_loader.h"
#include "tests/support/temp_dir.h"

namespace bench {

// The runtime a headless game run has: every schema, a preferences store (in a
// folder of its own), both ad networks frame-locked, silent audio, the UI, the
// scene loader and the physics world, all taking part in every frame. The
// game's log lines are kept but printed nowhere. The store holds the
// character and level a player picked, as the menus leave them.
struct GameRun {
  curb::testing::TempDir dir;
  std::unique_ptr<curb::Runtime> runtime;

  GameRun() {
    curb::app::Options options;
    options.command = curb::app::Command::Headless;
    options.prefs_file = dir.file("prefs.db");
    runtime = curb::app::start_runtime(options, std::make_unique<curb::ManualClock>());
    runtime->debug_log().set_sink(nullptr);
    runtime->error_log().set_sink(nullptr);
    curb::physics(*runtime);
    runtime->service<curb::PrefsStore>().set_int("Vehicle", 2);
    runtime->service<curb::PrefsStore>().set_int("Level", 1);
  }
  curb::Runtime& operator*() { return *runtime; }
  curb::Runtime* operator->() { return runtime.get(); }
};

// Loads `scene` at once and runs the two frames that switch to it and start it.
inline bool enter(curb::Runtime& rt, const char* scene) {
  if (!rt.service<curb::SceneLoader>().load(scene)) return false;
  rt.run_frames(2);
  return rt.scene_name() == scene;
}

}  // namespace bench
