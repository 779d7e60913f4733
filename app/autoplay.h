#pragma once

#include <functional>
#include <memory>

#include "app/bot/keyboard.h"
#include "app/frame_hooks.h"
#include "app/options.h"

namespace curb::app {

// `--autoplay`: the game's own player plays the asked levels (every level of
// the manifest by default) from the first screen, on a fresh store unless
// `--prefs` names one, with one JSON line a level on standard output and a
// closing line with the totals; wall time and its ratio go to standard error.
// With `--record FILE` every frame goes to the file. Exit code 0 when every
// asked level was completed.
// With `--keys` the route levels are driven with the drive keys alone, on a
// keyboard from `keyboard` (told whether there is a window).
using KeyboardMaker = std::function<std::unique_ptr<bot::Keyboard>(bool in_window)>;
int run_autoplay(const Options& options, const WindowRunner& window, const KeyboardMaker& keyboard);

}  // namespace curb::app
