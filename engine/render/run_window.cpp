#include "engine/render/run_window.h"

#include <cstdio>
#include <optional>

#include "engine/render/window.h"
#include "engine/render/window_error.h"

namespace curb {
namespace {

int complain(const std::string& what) {
  std::fprintf(stderr, "curbstone: %s\n", what.c_str());
  return 1;
}

}  // namespace

int run_window(Runtime& runtime, const WindowOptions& options) {
  if (!options.screenshot.empty() && options.frames <= 0) {
    return complain("a screenshot needs a number of frames to draw first");
  }
  std::optional<Window> window;
  try {
    window.emplace(runtime, options);
  } catch (const WindowError& e) {
    return complain(e.what());
  }
  int drawn = 0;
  while (window->update()) {
    window->draw();
    ++drawn;
    const bool last = options.frames > 0 && drawn >= options.frames;
    if (last && !options.screenshot.empty()) {
      const std::string problem = write_png(options.screenshot, window->read_pixels());
      if (!problem.empty()) return complain(problem);
    }
    window->present();
    if (last) return 0;
  }
  if (!options.screenshot.empty()) {
    return complain("the game ended before frame " + std::to_string(options.frames) +
                    ", where the screenshot was to be taken");
  }
  return 0;
}

}  // namespace curb
