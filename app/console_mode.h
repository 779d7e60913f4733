#pragma once

#include "app/options.h"

namespace curb::app {

// `curbstone --console`: the game without a window, driven by commands on
// standard input, one JSON answer a line on standard output and nothing else
// there. Starts in the manifest's first scene or `--scene`; each frame lasts
// `--dt` seconds (1/60 by default). Ends with kExitOk on `quit`, at the end of
// the input or when the game quits; kExitFailed when the first scene cannot load.
int run_console(const Options& options);

}  // namespace curb::app
