#pragma once

#include "app/frame_hooks.h"
#include "app/options.h"

namespace curb::app {

// `--replay FILE`: plays a recorded run again from its seed, settings and
// store, frame by frame with the recorded control state, on a fresh store
// unless `--prefs` names a file not there yet. It ends in the state the
// recorded run ended in, and says so on standard output with the frames, the
// scene and the store; a build whose game goes another way stops at the first
// frame that differs and says which (exit code 1).
int run_replay(const Options& options, const WindowRunner& window);

}  // namespace curb::app
