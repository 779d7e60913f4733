#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "app/schemas.h"
#include "engine/core/runtime.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/schema.h"
#include "tests/support/temp_prefs.h"

namespace curb::testing {

// What a game test runs on: a runtime on the manual clock (1/60 s a frame)
// with every component type of the game registered and a fresh store.
struct GameRuntime {
  GameRuntime() { app::register_all_schemas(schemas(rt)); }

  // Scenes by name from `folder`'s scenes.json, as the game loads them.
  SceneLoader& load_scenes_from(const std::string& folder) {
    return rt.provide(std::make_unique<SceneLoader>(rt, folder));
  }
  void run_seconds(double seconds) { rt.run_frames(static_cast<int>(std::lround(seconds * 60))); }

  Runtime rt;
  TempPrefs prefs{rt};
};

// The folder of one set of fixture scenes under tests/fixtures.
inline std::string fixture(const std::string& name) {
  return std::string(CURB_FIXTURES) + "/" + name;
}

}  // namespace curb::testing
