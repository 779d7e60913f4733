#pragma once

#include "engine/render/window_options.h"

namespace curb {

class Runtime;

// Plays `runtime` in a window until it is closed, the game quits or the
// options' frame count is reached, writing the screenshot if one was asked
// for. Build the runtime with a SteadyClock, so game time follows the wall
// clock. Returns the process exit code: 0, or 1 with a message on standard
// error when the window could not start or the screenshot was not written.
int run_window(Runtime& runtime, const WindowOptions& options);

}  // namespace curb
