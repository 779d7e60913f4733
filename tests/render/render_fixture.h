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

namespace curb::test {

// The far end of bindings: records what was called.
class Recorder : public Component {
 public:
  static constexpr const char* kTypeName = "Recorder";
  std::vector<std::string> calls;
  void Hit(std::string who) { calls.push_back(std::move(who)); }
};

inline SceneObject& ui_object(Runtime& rt, const char* name, Rect rect,
                              SceneObject* parent = nullptr) {
  SceneObject& o = rt.create_object(name, parent);
  o.add<UiRect>().rect = rect;
  return o;
}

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
    schemas(rt).add<Recorder>().op("Hit", &Recorder::Hit);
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

}  // namespace curb::test

namespace glm {
// Colours print as numbers in failure messages.
inline void PrintTo(const u8vec4& c, std::ostream* os) {
  *os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace glm
