#pragma once

#include "app/options.h"

namespace curb::app {

// The game without a window: the manifest's first scene, a fixed frame time of
// 1/60 s, frames as fast as they go, until the game quits or `--frames` /
// `--seconds` is reached. An exit code.
int run_headless(const Options& options);

}  // namespace curb::app
