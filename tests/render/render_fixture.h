#pragma once

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/render/window.h"
#include "engine/render/window_error.h"
#include "engine/scene/schema.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_schemas.h"
#include "tests/support/recorder.h"
#include "tests/support/ui_object.h"

namespace curb::testing {

// Set once a window (and so Mesa) has started in this process; see leak_check.cpp.
inline bool window_started = false;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// A 1280 × 720 window on the offscreen video driver (the test environment
// sets SDL_VIDEODRIVER=offscreen), skipped where no GL context can start.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    register_ui_schemas(schemas(rt));
    register_recorder(schemas(rt));
    WindowOptions options = window_options;
    options.width = kWidth;
    options.height = kHeight;
    options.no_cap = true;
    window_started = true;
    try {
      window.emplace(rt, options);
    } catch (const WindowError& e) {
      GTEST_SKIP() << "no window on this machine's video driver: " << e.what();
    }
  }

  // One whole frame as the window runs it; returns what was drawn.
  Pixels frame() {
    window->update();
    window->draw();
    Pixels shot = window->read_pixels();
    window->present();
    return shot;
  }

  Runtime rt;                    // outlives the window
  WindowOptions window_options;  // what a test sets before SetUp()
  std::optional<Window> window;
};

// Whether two colours match to within a rounding step or two.
inline bool near_colour(glm::u8vec4 a, glm::u8vec4 b, int tolerance = 3) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(int(a[i]) - int(b[i])) > tolerance) return false;
  }
  return true;
}

}  // namespace curb::testing

namespace glm {
// Colours print as numbers in failure messages.
inline void PrintTo(const u8vec4& c, std::ostream* os) {
  *os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace glm
