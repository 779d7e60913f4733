#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/adnet/ad_networks.h"
#include "engine/kits/car_control_panel.h"
#include "engine/render/ad_layout.h"
#include "engine/render/window.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/button.h"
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

bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::string describe(const Rect& r) {
  return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) +
         ", " + std::to_string(r.h) + "]";
}

// Every scene the manifest holds, at the window sizes players have: each
// widget (shown now or later) and each car panel button lies inside the
// window, and a widget spanning the canvas covers the whole window that way.
TEST(ShippedLayout, EveryWidgetOfEverySceneLiesInsideWindowsOfEveryShape) {
  const glm::ivec2 sizes[] = {{1280, 720}, {800, 600}, {1920, 1080}, {2560, 1080}};
  for (const glm::ivec2 size : sizes) {
    testing::ShippedGame game;
    Runtime& rt = *game.runtime;
    if (!game.open_window(size)) GTEST_SKIP() << "no window on this machine's video driver";
    Window& window = *game.window;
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
      RecordProperty(scene.name + "_widgets", widgets);
    }
  }
}

// The banner the main menu shows stays up in every scene after it, in the
// window's top-right corner: no button of any of those scenes (shown now or
// later) lies under it, where nobody could see or press it.
TEST(ShippedLayout, NoButtonOfAnySceneLiesUnderTheBanner) {
  testing::ShippedGame game;
  Runtime& rt = *game.runtime;
  if (!game.open_window({1280, 720})) GTEST_SKIP() << "no window on this machine's video driver";
  Window& window = *game.window;
  SceneLoader& loader = rt.service<SceneLoader>();
  const adnet::AdNetworks& ads = rt.service<adnet::AdNetworks>();
  const auto banner = [&] {
    const std::vector<AdBox> boxes = ad_layout(ads.shown(), ui(rt).canvas(), window.size());
    const auto b = std::find_if(boxes.begin(), boxes.end(),
                                [](const AdBox& box) { return !box.ad.full_screen; });
    return b == boxes.end() ? std::optional<Rect>() : b->rect;
  };
  ASSERT_TRUE(loader.load("Splash"));
  testing::frames(window, 3);
  ASSERT_TRUE(loader.load("Main Menu"));
  for (int i = 0; i < 600 && !banner(); ++i) testing::frames(window, 1);
  ASSERT_TRUE(banner()) << "the menu shows the banner";
  for (const SceneManifest::Entry& scene : loader.manifest().entries()) {
    // The ad test screen's buttons are there to hide and show it.
    if (scene.name == "Splash" || scene.name == "Ad Test") continue;
    SCOPED_TRACE(scene.name);
    ASSERT_TRUE(loader.load(scene.name));
    testing::frames(window, 3);
    const std::optional<Rect> shown = banner();
    ASSERT_TRUE(shown);
    const Canvas canvas = ui(rt).canvas();
    rt.for_each_object([&](SceneObject& o) {
      if (!o.get<UiRect>() || !o.get<Button>()) return;
      const Rect r = widget_rect(o, canvas);
      EXPECT_FALSE(overlap(r, *shown)) << o.path() << " at " << describe(r);
    });
  }
}

}  // namespace
}  // namespace curb
