/*
 * Loads each scene of the game in a real window of several shapes and checks that the placed
 * widgets and car panel buttons stay inside it. For each size a new game is started and its window
 * opened; then each scene is loaded, given a few frames and walked object by object. Widgets are
 * placed by widget_rect, which follows their parents, while car panel buttons have only a canvas
 * rect and go through Canvas::to_screen.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/kits/car_control_panel.h"
#include "engine/render/window.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widget_rect.h"
#include "shipped_game.h"

namespace curb {
namespace {

bool inside(const Rect& r, glm::ivec2 screen) {
  constexpr float kSlack = 0.01f;  // rounding of the scaled edges
  const glm::vec2 size(screen);
  return r.x >= -kSlack && r.y >= -kSlack && r.x + r.w <= size.x + kSlack &&
         r.y + r.h <= size.y + kSlack;
}

std::string describe(const Rect& r) {
  return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) +
         ", " + std::to_string(r.h) + "]";
}

// Every scene the manifest holds, at the window sizes players have: each
// widget (shown now or later) and each car panel button lies inside the
// window, and a widget spanning the canvas covers the whole window that way.
TEST(ShippedLayout, EveryWidgetOfEverySceneLiesInsideWindowsOfEveryShape) {
  // The shapes differ on purpose: 1280 x 720 and 1920 x 1080 leave width over beside the 5:3
  // canvas, 2560 x 1080 leaves much more, and 800 x 600 leaves height over instead.
  const glm::ivec2 sizes[] = {{1280, 720}, {800, 600}, {1920, 1080}, {2560, 1080}};
  for (const glm::ivec2 size : sizes) {
    testing::ShippedGame game;
    Runtime& rt = *game.runtime;
    if (!game.open_window(size)) GTEST_SKIP() << "no window on this machine's video driver";
    Window& window = *game.window;
    // The bounds are checked against the requested size, so the window must really have it.
    ASSERT_EQ(window.size(), size);
    SceneLoader& loader = rt.service<SceneLoader>();
    for (const SceneManifest::Entry& scene : loader.manifest().entries()) {
      SCOPED_TRACE(scene.name + " at " + std::to_string(size.x) + "x" + std::to_string(size.y));
      ASSERT_TRUE(loader.load(scene.name));
      testing::frames(window, 3);
      const Canvas canvas = ui(rt).canvas();
      int widgets = 0;
      rt.for_each_object([&](SceneObject& o) {
        if (const auto* place = o.get<UiRect>()) {
          ++widgets;
          const Rect r = widget_rect(o, canvas);
          EXPECT_TRUE(inside(r, size)) << o.path() << " at " << describe(r);
          const Rect own = place->rect;
          // Tested on the canvas rect, before scaling. The width and height are judged apart, so a
          // bar across the top must fill the window's width but not its height.
          if (own.x <= 0 && own.x + own.w >= Canvas::kWidth) {
            EXPECT_EQ(r.w, static_cast<float>(size.x))
                << o.path() << " spans the canvas, so the whole window";
          }
          if (own.y <= 0 && own.y + own.h >= Canvas::kHeight) {
            EXPECT_EQ(r.h, static_cast<float>(size.y))
                << o.path() << " spans the canvas, so the whole window";
          }
        }
        if (const auto* panel = o.get<CarControlPanel>()) {
          for (const char* name : CarControlPanel::kButtons) {
            const Rect r = canvas.to_screen(panel->rect_of(name));
            EXPECT_TRUE(inside(r, size)) << o.path() << " " << name << " at " << describe(r);
          }
        }
      });
      // The count goes into the test results. The key has no size in it, so a later size replaces
      // the value of an earlier one.
      RecordProperty(scene.name + "_widgets", widgets);
    }
  }
}

}  // namespace
}  // namespace curb
