/*
 * Plays the shipped game's menu, shop and exit dialog through a window: input goes in as SDL
 * events, and results are read from the scene's objects. SetUp builds the runtime, then the window
 * over it, then loads the manifest's first scene. Clicks and keys only join SDL's queue, so the
 * test runs frames after them before it looks at anything.
 */
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "app/options.h"
#include "engine/render/window.h"
#include "engine/render/window_error.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_rect.h"
#include "game/ads/AdsPluginScript.h"
#include "tests/support/shipped_runtime.h"
#include "tests/support/temp_dir.h"

namespace game::testing {
namespace {

// The shipped game in a window on the offscreen driver, played with the mouse
// and the Escape key as a person at the desk would.
class MenuWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    rt_ = curb::testing::start_shipped(temp_);
    curb::WindowOptions window;
    window.width = 1280;
    window.height = 720;
    window.no_cap = true;
    try {
      window_.emplace(*rt_, window);
    } catch (const curb::WindowError& e) {
      // Skipping here also leaves SetUp, so no scene is loaded and the test body does not run;
      // TearDown still does, with window_ empty.
      GTEST_SKIP() << "no window on this machine's video driver: " << e.what();
    }
    curb::SceneLoader& loader = rt_->service<curb::SceneLoader>();
    ASSERT_TRUE(loader.load(loader.manifest().first().name));
    frames(1);
  }
  void TearDown() override {
    // The window was built over the runtime, so it goes first.
    window_.reset();
    rt_.reset();
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      window_->update();
      window_->draw();
      window_->present();
    }
  }
  // Bounded, and yielding: the loading thread gets its turns.
  void frames_until_scene(const std::string& name) {
    for (int i = 0; i < 100000 && rt_->scene_name() != name; ++i) {
      std::this_thread::yield();
      frames(1);
    }
    ASSERT_EQ(rt_->scene_name(), name);
  }
  // A path that finds no object counts as not shown, the same as a hidden one.
  bool shown(const std::string& path) {
    curb::SceneObject* o = rt_->find_path(path);
    return o && o->active_in_hierarchy();
  }
  // A left click at the centre of the object's rect on the screen.
  void click(const std::string& path) {
    curb::SceneObject* o = rt_->find_path(path);
    ASSERT_TRUE(o) << path;
    const glm::vec2 at =
        curb::ui(*rt_).canvas().to_screen(o->require<curb::UiRect>().rect).centre();
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(at.x);
    e.button.y = static_cast<int>(at.y);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    e.type = SDL_MOUSEBUTTONUP;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  void escape(bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }

  curb::testing::TempDir temp_;
  std::unique_ptr<curb::Runtime> rt_;
  std::optional<curb::Window> window_;
};

TEST_F(MenuWindow, TheMouseGoesThroughTheMenuAndTheShopAndEscapeAsksToQuit) {
  frames_until_scene("Main Menu");
  click("/Main Menu Panel/Play Button");
  frames(101);
  ASSERT_TRUE(shown("/Vehicle Selection Panel"));
  click("/Vehicle Selection Panel/Right Button");
  frames(1);
  EXPECT_TRUE(shown("/Rosa"));
  click("/Vehicle Selection Panel/Back Button");
  frames(101);
  ASSERT_TRUE(shown("/Main Menu Panel"));

  // Press and release go into separate frames, so one whole frame sees the key held.
  escape(true);
  frames(1);
  escape(false);
  frames(1);
  ASSERT_TRUE(shown("/Exit Dialog"));
  click("/Exit Dialog/No Button");
  frames(1);
  EXPECT_FALSE(shown("/Exit Dialog"));
}

}  // namespace
}  // namespace game::testing
