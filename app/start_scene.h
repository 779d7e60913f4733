#pragma once

#include <optional>
#include <string>

#include "app/options.h"
#include "engine/core/runtime.h"
#include "engine/scene/scene_manifest.h"

namespace curb::app {

// "Level7" is 7; other names are no level.
std::optional<int> level_number(const std::string& name);

// The level a scene plays when the store names none: the one its name says;
// for a scene the route levels share ("Game Play"), the first of them; for a
// screen that is no level (the result screen restarts one), the first level.
std::optional<int> level_of_scene(const SceneManifest& manifest, const std::string& scene);

// Loads the scene a run starts in: `--scene`, or the manifest's first. A run
// started past the first scene is still a whole game: it gets what the first
// scene keeps for the whole run (the ad service), and a store that lacks what
// a level reads gets what the menus would have left there: the shop's first
// character, shown first, and the level the scene's name says (see
// level_of_scene). False (and one error line) when the scene cannot be loaded.
bool load_start_scene(Runtime& runtime, const Options& options);

}  // namespace curb::app
