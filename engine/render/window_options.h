#pragma once

#include <string>

namespace curb {

struct WindowOptions {
  std::string title = "Curbstone";
  int width = 1280;
  int height = 720;
  bool vsync = true;
  // 0 runs until the window is closed or the game quits; otherwise the window
  // closes after drawing this many frames.
  int frames = 0;
  // A PNG of the last of `frames` frames, for looking at a scene without a
  // display (SDL_VIDEODRIVER=offscreen). Needs `frames`.
  std::string screenshot;
};

}  // namespace curb
