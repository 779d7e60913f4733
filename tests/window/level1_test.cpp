#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_service.h"
#include "engine/prefs/prefs_store.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/button.h"
#include "engine/ui/ui.h"
#include "engine/ui/widget_rect.h"
#include "game/mission/GameManager.h"
#include "shipped_game.h"
#include "tests/support/window_events.h"

namespace curb {
namespace {

using testing::click;
using testing::key;
using testing::pad_axis;
using testing::pad_button;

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

// How a person plays the mission past its dialogs, which the mouse clicks.
struct Hand {
  const char* what;
  std::function<void(bool down)> walk;  // ahead on foot
  std::function<void(bool down)> gas;   // the car's gas
  std::function<void(int slot)> kick;   // a press and let go of kick 1 to 4
};

const Hand kHands[] = {
    {"the keyboard", [](bool down) { key(SDL_SCANCODE_W, down); },
     [](bool down) { key(SDL_SCANCODE_UP, down); },
     [](int slot) {
       const auto code = static_cast<SDL_Scancode>(SDL_SCANCODE_1 + slot);
       key(code, true);
       key(code, false);
     }},
    {"a gamepad", [](bool down) { pad_axis(SDL_CONTROLLER_AXIS_LEFTY, down ? -32768 : 0); },
     [](bool down) { pad_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, down ? 32767 : 0); },
     [](int slot) {
       const SDL_GameControllerButton faces[] = {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B,
                                                 SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y};
       pad_button(faces[slot], true);
       pad_button(faces[slot], false);
     }},
};

// The first mission level played through in the window: the mouse takes the
// dialogs and the briefing's skip button, the hand does the rest. The camera
// keeps the player in view all the way up the street.
TEST(ShippedLevel1, AHandPlaysTheMissionFromTheFirstObjectiveThroughTheDriveAndTheFight) {
  for (const Hand& hand : kHands) {
    SCOPED_TRACE(hand.what);
    testing::ShippedGame game;
    Runtime& rt = *game.runtime;
    if (!game.open_window({800, 480})) GTEST_SKIP() << "no window on this machine's video driver";
    Window& window = *game.window;
    rt.service<PrefsStore>().set_int("Level", 1);  // as the level selection chose it
    ASSERT_TRUE(rt.service<SceneLoader>().load("Level1"));
    testing::frames(window, 2);
    const auto named = [&](const char* name) -> SceneObject& {
      SceneObject* o = rt.find_by_name(name);
      if (!o) throw std::runtime_error(std::string("no ") + name);
      return *o;
    };
    const auto shown = [&](const char* name) { return named(name).active_in_hierarchy(); };
    const auto press = [&](const char* name) {
      ASSERT_TRUE(shown(name)) << name;
      click(widget_rect(named(name), ui(rt).canvas()).centre());
      testing::frames(window, 2);
    };
    const auto until = [&](const char* name, int most) {
      for (int i = 0; i < most && !shown(name); ++i) testing::frames(window, 1);
      return shown(name);
    };
    SceneObject& walker = game::GameManager::instance.get().LoadedCharacter.get();
    SceneObject& camera = named("Main Camera");
    SceneObject& car = named("Stolen Car");
    const glm::vec3 behind = camera.position() - walker.position();
    const auto followed = [&](const SceneObject& target) {
      return glm::distance(camera.position(), target.position() + behind);
    };

    press("Objective OK");
    hand.walk(true);
    ASSERT_TRUE(until("Conversation Camera", 300)) << "the walk to the contact";
    hand.walk(false);
    press("Skip Button");
    press("Drive OK");
    ASSERT_TRUE(shown("Vehicle Control"));

    const float car_start = car.position().z;
    hand.gas(true);
    ASSERT_TRUE(until("Walk Dialog", 400)) << "the drive to the parking spot";
    const float parked = car.position().z;
    EXPECT_GT(parked - car_start, 20) << "driven up the street";
    testing::frames(window, 60);
    hand.gas(false);
    EXPECT_FLOAT_EQ(car.position().z, parked) << "stopped dead in the spot";
    EXPECT_LT(followed(car), 1.0f) << "the camera came along";

    press("Walk OK");
    EXPECT_FALSE(shown("Vehicle Control"));
    hand.walk(true);
    ASSERT_TRUE(until("Fight Dialog", 900)) << "the walk to the enemy zone";
    hand.walk(false);
    testing::frames(window, 30);
    EXPECT_LT(followed(walker), 1.0f) << "the camera came back to the walker";
    EXPECT_NEAR(car.position().z, parked, 0.05f) << "the gas stayed off: it only settled";

    press("Fight OK");
    hand.walk(true);
    testing::frames(window, 90);  // up to the three of them
    hand.walk(false);
    for (int kick = 0; kick < 60 && !shown("Level Complete"); ++kick) {
      hand.kick(kick % 4);
      until("Level Complete", 48);
    }
    EXPECT_TRUE(shown("Level Complete"));
    EXPECT_EQ(rt.service<PrefsStore>().get_int("TotalEarning"), 150);
  }
}

// M held as a person holds a key (a tenth of a second and a bit) mutes the
// level; the next press brings the sound back at the volumes it had.
TEST(ShippedLevel1, MPressedMutesTheGameAndPressedAgainUnmutesIt) {
  // The saved settings go to a folder of this test's own.
  const testing::TempDir config;
  setenv("XDG_CONFIG_HOME", config.file("").c_str(), 1);
  testing::ShippedGame game;
  Runtime& rt = *game.runtime;
  if (!game.open_window({1280, 720})) GTEST_SKIP() << "no window on this machine's video driver";
  Window& window = *game.window;
  ASSERT_TRUE(rt.service<SceneLoader>().load("Level1"));
  testing::frames(window, 2);
  const Volumes before = audio(rt).volumes();
  ASSERT_FALSE(before.muted);
  for (const bool muted : {true, false}) {
    key(SDL_SCANCODE_M, true);
    testing::frames(window, 9);
    key(SDL_SCANCODE_M, false);
    testing::frames(window, 20);
    EXPECT_EQ(audio(rt).volumes(), (Volumes{before.music, before.effects, muted}));
  }
  unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace curb
