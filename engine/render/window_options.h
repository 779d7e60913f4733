#pragma once

#include <functional>
#include <string>
#include <vector>

namespace curb {

struct WindowOptions {
  std::string title = "Curbstone";
  // The folder of the pictures the UI and the ads name, `<name>.png` each.
  std::string pictures;
  int width = 1280;
  int height = 720;
  // How frames are paced: to the display (vsync where the driver grants it,
  // else a sleep to its refresh rate, 60 Hz when it has none), to `fps_cap`
  // frames a second when that is above 0, or not at all with `no_cap`.
  int fps_cap = 0;
  bool no_cap = false;
  // Stop, with one line saying so, when no display is there and SDL would
  // fall back to drawing off screen unseen. The user choosing a video driver
  // (SDL_VIDEODRIVER) or a screenshot lifts it.
  bool needs_display = false;
  // 0 runs until the window is closed or the game quits; otherwise the window
  // closes after drawing this many frames.
  int frames = 0;
  // A PNG of the last of `frames` frames, for looking at a scene without a
  // display (SDL_VIDEODRIVER=offscreen). Needs `frames`.
  std::string screenshot;
  // Prints the median and 99th-percentile frame times of the `frames` frames,
  // or of those drawn before the game ended, and the cost of each frame that
  // switched scenes against its scene's own.
  bool bench = false;
  // The operations whose buttons the number keys 1 to 4 and the gamepad's
  // face buttons press, in that order (the kick buttons).
  std::vector<std::string> slot_operations;
  // The operations whose shown button a press of the back key taps, the first
  // one shown taken (a level's pause and resume buttons); with none shown, the
  // key is the back key.
  std::vector<std::string> back_operations;
  // When set, the frame's control state comes from here instead of the person
  // at the window (the game's own player, a recording); the window still
  // closes and goes full screen. Called before each frame, and `after_frame`
  // after it; either ends the run by returning false.
  std::function<bool()> before_frame;
  std::function<bool()> after_frame;
  // Without `before_frame`: called once the person's input is written into the
  // runtime, before the frame runs (a recording takes the control state here).
  std::function<void()> played;
  // F9: the person asks to keep what they have played so far.
  std::function<void()> keep_recording;
};

}  // namespace curb
