#pragma once

#include "app/options.h"

namespace curb::app {

// The game in a window, from the manifest's first scene.
int run_window_mode(const Options& options);

}  // namespace curb::app
