/*
 * Plays the opening of a level through real SDL events, from the window's event queue down to the
 * character's movement. The helpers only queue events; nothing happens until testing::frames runs
 * the window, so each input is followed by some frames before its effect is checked.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_loader.h"
#include "engine/ui/button.h"
#include "engine/ui/ui.h"
#include "engine/ui/widget_rect.h"
#include "game/mission/GameManager.h"
#include "shipped_game.h"

namespace curb {
namespace {

// The assertion ends only this helper: a failed push marks the test as failed, but the caller
// carries on.
void push(SDL_Event e) {
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void click(glm::vec2 at) {
  // Press and release are queued together, so both are waiting when the next frame runs.
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<Sint32>(at.x);
    e.button.y = static_cast<Sint32>(at.y);
    push(e);
  }
}

void key(SDL_Scancode code, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  push(e);
}

// A player's first seconds of the first mission level: OK on the objective,
// then W held for a second walks the chosen character ahead.
TEST(ShippedLevel1, AfterTheFirstObjectiveWHeldForASecondWalksTheChosenCharacter) {
  testing::ShippedGame game;
  Runtime& rt = *game.runtime;
  if (!game.open_window({1280, 720})) GTEST_SKIP() << "no window on this machine's video driver";
  Window& window = *game.window;
  ASSERT_TRUE(rt.service<SceneLoader>().load("Level1"));
  testing::frames(window, 2);
  // Fetched after the load, since the manager belongs to the level.
  game::GameManager& gm = game::GameManager::instance.get();
  SceneObject& dialog = gm.objectivedialoge.get();
  ASSERT_TRUE(dialog.active_in_hierarchy()) << "the level opens on its first objective";
  const Button* ok = dialog.get_in_children<Button>();
  ASSERT_NE(ok, nullptr);

  click(widget_rect(ok->object(), ui(rt).canvas()).centre());
  testing::frames(window, 2);
  EXPECT_FALSE(dialog.active_in_hierarchy());
  EXPECT_TRUE(gm.AllControls->active_in_hierarchy());

  SceneObject& walker = gm.LoadedCharacter.get();
  const glm::vec3 start = walker.position();
  // One key-down event is enough: the key counts as held until the key-up is pushed 60 frames
  // later, one second of play.
  key(SDL_SCANCODE_W, true);
  testing::frames(window, 60);
  key(SDL_SCANCODE_W, false);
  testing::frames(window, 5);
  const glm::vec3 walked = walker.position() - start;
  // Height is left out, so ground that rises or falls does not count as distance walked.
  EXPECT_NEAR(glm::length(glm::vec2(walked.x, walked.z)), 4, 0.3f)
      << "a second at walking speed, ahead of the camera";
  EXPECT_GT(walked.z, 3.5f) << "the camera looks along +z";
}

}  // namespace
}  // namespace curb
