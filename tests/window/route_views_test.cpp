#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/render/pixels.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/button.h"
#include "engine/ui/camera.h"
#include "engine/ui/label.h"
#include "engine/ui/ui.h"
#include "engine/ui/widget_rect.h"
#include "game/mission/HudCameraScript.h"
#include "shipped_game.h"
#include "tests/support/window_events.h"

namespace curb {
namespace {

using testing::click;
using testing::key;

constexpr glm::ivec2 kScreen{1280, 720};
// The timed route levels of the level grid.
constexpr int kRouteLevels[] = {2, 3, 5, 6, 8, 11, 13, 15};

// A route level's first seconds at the keyboard in the window: the intro
// flies by and hands over to the chase view by itself, or at once when W is
// pressed; a short tap of D then turns the car a little, not into the barrier,
// and it drives straight on once D is let go.
TEST(ShippedRouteViews, TheIntroEndsByItselfOrAtTheGasAndATapOfDTurnsTheCarALittle) {
  testing::ShippedGame game;
  Runtime& rt = *game.runtime;
  rt.service<PrefsStore>().set_int("Level", 2);
  if (!game.open_window(kScreen)) GTEST_SKIP() << "no window on this machine's video driver";
  Window& window = *game.window;
  ASSERT_TRUE(rt.service<SceneLoader>().load("Game Play"));
  testing::frames(window, 2);
  const game::HudCameraScript& hud = game::HudCameraScript::instance.get();
  const SceneObject& intro = hud.levels.at(1).EndPoint->parent()->child(1);
  ASSERT_TRUE(intro.active_in_hierarchy()) << "the level opens on its intro";
  testing::frames(window, 60 * 3);
  EXPECT_TRUE(intro.active_in_hierarchy()) << "three seconds in, still flying";
  testing::frames(window, 75);
  EXPECT_FALSE(intro.active_in_hierarchy()) << "over by itself after four seconds";
  EXPECT_FALSE(hud.skipintrobtn->active_in_hierarchy());
  EXPECT_TRUE(hud.OutSideCamera->active_in_hierarchy());

  ASSERT_TRUE(rt.service<SceneLoader>().load("Game Play"));
  testing::frames(window, 2);
  const game::HudCameraScript& again = game::HudCameraScript::instance.get();
  const SceneObject& flight = again.levels.at(1).EndPoint->parent()->child(1);
  ASSERT_TRUE(flight.active_in_hierarchy());
  const SceneObject& car = again.Loader.get();
  const float start = car.position().z;
  key(SDL_SCANCODE_W, true);
  testing::frames(window, 2);
  EXPECT_FALSE(flight.active_in_hierarchy()) << "the gas ends the intro";
  EXPECT_TRUE(again.OutSideCamera->active_in_hierarchy());
  testing::frames(window, 90);
  EXPECT_GT(car.position().z, start + 8) << "and drives off";
  const float heading = car.euler_angles().y;
  key(SDL_SCANCODE_D, true);
  testing::frames(window, 12);  // a tap of a fifth of a second, a person's quick one
  key(SDL_SCANCODE_D, false);
  testing::frames(window, 20);
  const float turned = delta_angle(heading, car.euler_angles().y);
  EXPECT_GT(turned, 0.5f) << "to the right";
  EXPECT_LT(turned, 12.0f) << "a little";
  const float settled = car.euler_angles().y;
  testing::frames(window, 30);
  EXPECT_NEAR(delta_angle(settled, car.euler_angles().y), 0, 0.01f) << "straight on";
  key(SDL_SCANCODE_W, false);
}

// The centre of the shown button bound to `operation`.
std::optional<glm::vec2> button_calling(Runtime& rt, const std::string& operation) {
  std::optional<glm::vec2> at;
  rt.for_each_object([&](SceneObject& o) {
    const Button* b = o.get<Button>();
    if (at || !b || !o.active_in_hierarchy()) return;
    for (const Binding& binding : b->on_tap) {
      if (binding.call == operation) at = widget_rect(o, ui(rt).canvas()).centre();
    }
  });
  return at;
}

// Where a point of the world lies on the screen through the camera the scene is
// seen by, in pixels from the top-left; nothing when it is behind the eye.
std::optional<glm::vec2> on_screen(const Runtime& rt, glm::vec3 world) {
  const Camera* camera = view_camera(rt);
  if (!camera) return std::nullopt;
  const float aspect = static_cast<float>(kScreen.x) / kScreen.y;
  const glm::vec4 clip = camera->projection(aspect) * camera->view() * glm::vec4(world, 1);
  if (clip.w <= 0) return std::nullopt;
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return glm::vec2((ndc.x + 1) / 2 * kScreen.x, (1 - ndc.y) / 2 * kScreen.y);
}

bool inside(glm::vec2 p) {
  return p.x >= 0 && p.y >= 0 && p.x < kScreen.x && p.y < kScreen.y;
}

// The routes' asphalt as drawn, lit or in shade: a dark, nearly even grey,
// unlike the grass (greener), the sky (bluer), the barriers and the car.
bool road_colour(glm::u8vec4 c) {
  const int r = c.r, g = c.g, b = c.b;
  const int top = std::max({r, g, b});
  const int bottom = std::min({r, g, b});
  return top <= 150 && bottom >= 15 && top - bottom <= 24 && std::abs(g - r) <= 12;
}

struct View {
  int number;
  const char* what;
  // The bottom share of the screen the middle of the car must lie in; 0 for
  // the driver's seat, where the car is not seen.
  float car_below;
  bool sees_next_checkpoint;
};

const View kViews[] = {
    {1, "the chase view", 2.0f / 3, false},
    {2, "the high view", 0.5f, true},
    {3, "the driver's seat", 0, false},
};

// Each route level as its start shows it after the intro, through each of the
// three views: the road ahead of the car, from 10 to 30 units on and across
// its width, is drawn in road colour above the car (not hidden by the car, its
// pointer or the HUD), the chase views show the car in the bottom of the
// screen, and the high view shows where the route turns to next. With
// CURB_VIEW_SHOTS naming a folder, each view is written there as a PNG.
TEST(ShippedRouteViews, EveryRouteLevelShowsTheRoadAheadOfTheCarInEveryView) {
  const char* shots = std::getenv("CURB_VIEW_SHOTS");
  for (const int level : kRouteLevels) {
    SCOPED_TRACE("level " + std::to_string(level));
    testing::ShippedGame game;
    Runtime& rt = *game.runtime;
    rt.service<PrefsStore>().set_int("Level", level);
    if (!game.open_window(kScreen)) GTEST_SKIP() << "no window on this machine's video driver";
    Window& window = *game.window;
    ASSERT_TRUE(rt.service<SceneLoader>().load("Game Play"));
    testing::frames(window, 2);
    const game::HudCameraScript& hud = game::HudCameraScript::instance.get();
    const auto skip = button_calling(rt, "skipintro");
    ASSERT_TRUE(skip);
    click(*skip);
    testing::frames(window, 90);
    const SceneObject& car = hud.Loader.get();
    const game::LevelInfo& record = hud.levels.at(static_cast<std::size_t>(level - 1));
    const SceneObject& next = record.checkPoints.at(0).get();
    for (const View& view : kViews) {
      SCOPED_TRACE(view.what);
      if (view.number > 1) {
        const auto cam = button_calling(rt, "switchCameraFunction");
        ASSERT_TRUE(cam);
        click(*cam);
        testing::frames(window, 90);  // the height comes in at its damping
      }
      window.update();
      window.draw();
      const Pixels shot = window.read_pixels();
      window.present();
      if (shots) {
        write_png(std::string(shots) + "/level" + std::to_string(level) + "_view" +
                      std::to_string(view.number) + ".png",
                  shot);
      }
      float car_row = static_cast<float>(kScreen.y);
      if (view.car_below > 0) {
        const auto car_at = on_screen(rt, car.position());
        ASSERT_TRUE(car_at && inside(*car_at));
        EXPECT_GT(car_at->y, kScreen.y * (1 - view.car_below)) << "the car low on the screen";
        car_row = car_at->y;
      }
      for (const float ahead : {10.0f, 20.0f, 30.0f}) {
        int road = 0;
        int samples = 0;
        for (const float across : {-4.0f, -2.0f, 2.0f, 4.0f}) {
          const glm::vec3 point = car.position() + car.forward() * ahead + car.right() * across +
                                  glm::vec3(0, 0.07f - car.position().y, 0);
          const auto p = on_screen(rt, point);
          ASSERT_TRUE(p && inside(*p)) << ahead << " units ahead, " << across << " across";
          EXPECT_LT(p->y, car_row) << "the road lies above the car";
          ++samples;
          road += road_colour(shot.at(static_cast<int>(p->x), static_cast<int>(p->y))) ? 1 : 0;
        }
        EXPECT_GE(road, samples - 1) << "road colour " << ahead << " units ahead";
      }
      // Nothing of the car, its pointer or the HUD lies over the clock.
      const Rect clock = widget_rect(hud.timeRemaning->object(), ui(rt).canvas());
      const SceneObject& pointer = car.child(2);
      for (const glm::vec3 tip :
           {pointer.position(), pointer.position() + pointer.forward() * 0.5f}) {
        const auto p = on_screen(rt, tip);
        if (p) {
          EXPECT_FALSE(clock.contains(*p)) << "the pointer under the clock";
        }
      }
      rt.for_each_object([&](SceneObject& o) {
        if (!o.active_in_hierarchy() || !o.get<Button>()) return;
        const Rect r = widget_rect(o, ui(rt).canvas());
        EXPECT_FALSE(r.x < clock.x + clock.w && clock.x < r.x + r.w && r.y < clock.y + clock.h &&
                     clock.y < r.y + r.h)
            << o.path() << " over the clock";
      });
      if (view.sees_next_checkpoint) {
        const auto gate = on_screen(rt, next.position());
        ASSERT_TRUE(gate);
        EXPECT_TRUE(inside(*gate)) << "the next checkpoint on the screen";
      }
    }
  }
}

}  // namespace
}  // namespace curb
