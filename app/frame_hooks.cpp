/*
 * Plays frames one by one, testing for a quit before the before hook, so that hook is not called
 * once the game has quit.
 */
#include "app/frame_hooks.h"

namespace curb::app {

void run_frames(Runtime& runtime, const FrameHooks& hooks) {
  while (!runtime.quit_requested() && hooks.before()) {
    runtime.run_frame();
    if (!hooks.after()) return;
  }
}

}  // namespace curb::app
