/*
 * Runs the game loop in a window and turns its outcome into an exit code. Each pass updates the
 * game, then tries to draw; a drawn frame is presented, counted and paced, while an undrawn one
 * only waits. With bench on, frame costs and scene switches are gathered side by side and printed
 * at either normal end.
 */
#include "engine/render/run_window.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/render/frame_times.h"
#include "engine/render/window.h"
#include "engine/render/window_error.h"

namespace curb {
namespace {

int complain(const std::string& what) {
  std::fprintf(stderr, "curbstone: %s\n", what.c_str());
  return 1;
}

// Only differences between two readings mean anything; a steady clock never steps back, so no cost
// comes out negative.
double seconds_now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void report(const std::vector<double>& costs, const std::vector<SceneSwitch>& switches,
            const Window& window) {
  const glm::ivec2 s = window.size();
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string line =
      describe(frame_times(costs), costs.size(), s.x, s.y, driver ? driver : "?", resident_bytes());
  std::printf("%s\n", line.c_str());
  for (const std::string& about : describe_switches(costs, switches)) {
    std::printf("%s\n", about.c_str());
  }
  std::fflush(stdout);
}

}  // namespace

int run_window(Runtime& runtime, const WindowOptions& options) {
  if (!options.screenshot.empty() && options.frames <= 0) {
    return complain("a screenshot needs a number of frames to draw first");
  }
  if (display_missing(options)) return complain(kNoDisplay);
  // Optional so that construction can sit inside the try while the window outlives it.
  std::optional<Window> window;
  try {
    window.emplace(runtime, options);
  } catch (const WindowError& e) {
    return complain(e.what());
  }
  std::vector<double> costs;
  std::vector<SceneSwitch> switches;
  int drawn = 0;
  for (;;) {
    const double start = seconds_now();
    // A copy taken before update(), which may change the scene.
    const std::string scene = runtime.scene_name();
    if (!window->update()) break;
    if (options.bench && runtime.scene_name() != scene) {
      // Numbers the next frame to be measured, counting from 1: after 10 costs, a switch is filed
      // under 11, even if undrawn passes come between.
      switches.push_back(SceneSwitch{costs.size() + 1, runtime.scene_name()});
    }
    if (!window->draw()) {
      const double wait = window->pace_undrawn(seconds_now());
      if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
      continue;
    }
    ++drawn;
    const bool last = options.frames > 0 && drawn >= options.frames;
    if (last && !options.screenshot.empty()) {
      const std::string problem = write_png(options.screenshot, window->read_pixels());
      if (!problem.empty()) return complain(problem);
    }
    window->present();
    // Taken after present() and before the pacing sleep, so a cost leaves out the idle wait.
    const double end = seconds_now();
    if (options.bench) costs.push_back(end - start);
    if (last) {
      if (options.bench) report(costs, switches, *window);
      return 0;
    }
    const double wait = window->pace(end);
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }
  // The game ended first (the bot finished its levels): what it drew is measured all the same.
  if (options.bench) report(costs, switches, *window);
  // Reaching the frame count returns inside the loop, so here the screenshot was never taken.
  if (!options.screenshot.empty()) {
    return complain("the game ended before frame " + std::to_string(options.frames) +
                    ", where the screenshot was to be taken");
  }
  return 0;
}

}  // namespace curb
