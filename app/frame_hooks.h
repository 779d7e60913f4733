#pragma once

#include <functional>

#include "app/options.h"
#include "engine/core/runtime.h"

namespace curb::app {

// Who plays a run instead of a person: called before and after every frame;
// either ends the run by returning false.
struct FrameHooks {
  std::function<bool()> before;
  std::function<bool()> after;
};

// Frames as fast as they go until a hook ends the run or the game quits.
void run_frames(Runtime& runtime, const FrameHooks& hooks);

// The window, playing a run the hooks drive at the normal pace; an exit code.
// The executable supplies it: the headless library does not draw.
using WindowRunner = std::function<int(Runtime&, const Options&, const FrameHooks&)>;

}  // namespace curb::app
