#pragma once

#include "app/frame_hooks.h"
#include "app/options.h"

namespace curb::app {

// The game in a window, from the manifest's first scene.
int run_window_mode(const Options& options);

// A run the hooks play (the bot, a recording) shown in the window at the
// normal pace; the person at the window only watches, closes it or switches
// to full screen.
int run_hooked_window(Runtime& runtime, const Options& options, const FrameHooks& hooks);

}  // namespace curb::app
