#pragma once

#include "app/options.h"
#include "engine/core/runtime.h"

namespace curb::app {

// Loads the scene a run starts in: `--scene`, or the manifest's first. Started
// straight in a scene, a store where no character has been chosen yet gets
// the first one, as the shop shows it first and would have left it: a level
// reads the choice from the store. False (and one error line) when the scene
// cannot be loaded.
bool load_start_scene(Runtime& runtime, const Options& options);

}  // namespace curb::app
