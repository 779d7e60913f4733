/*
 * Checks the sound of the shipped game by asking the console which loops play, at what pitch, and
 * how the volumes stand. One test drives and compares engine pitches; the other changes volumes in
 * the pause menu, restarts the game and expects them back from the settings file. The settings
 * folder is redirected into the temporary directory before a runtime starts, and that directory
 * outlives the restart within a test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/e2e/route_player.h"

namespace curb::testing {
namespace {

// The player's settings folder is the test's own: nothing of the machine's
// is read or written.
class Sounds : public RoutePlayer {
 protected:
  void SetUp() override { setenv("XDG_CONFIG_HOME", dir.file("config").c_str(), 1); }
  void TearDown() override {
    // The console and runtime go first, so neither is alive once the variable points elsewhere.
    RoutePlayer::TearDown();
    unsetenv("XDG_CONFIG_HOME");
  }

  // The loop of `clip` playing now, if one is.
  std::optional<nlohmann::json> loop(const nlohmann::json& sounds, const std::string& clip) {
    for (const auto& l : sounds["loops"]) {
      if (l["clip"] == clip) return l;
    }
    return std::nullopt;
  }
  float engine_pitch() {
    const auto engine = loop(ok("sounds"), "engine_loop");
    EXPECT_TRUE(engine) << "no engine note";
    // EXPECT_TRUE does not end the function, so a missing loop yields 0 here instead of reading an
    // empty optional.
    return engine ? engine->at("pitch").get<float>() : 0.0f;
  }
};

TEST_F(Sounds, TheEngineNoteClimbsWithTheCarsSpeedOverTheDrivingMusic) {
  start(2, 1, 3, 0);
  tap("/Canvas/Skip Intro");
  ok("frames 2");
  const auto at_rest = ok("sounds");
  const auto music = loop(at_rest, "music_drive");
  ASSERT_TRUE(music);
  EXPECT_EQ(music->at("music"), true);
  const auto idle = loop(at_rest, "engine_loop");
  ASSERT_TRUE(idle);
  EXPECT_EQ(idle->at("path"), "/Cars/Car Vinnie");
  EXPECT_EQ(idle->at("music"), false);

  ok("axis Throttle 1");
  float last = idle->at("pitch").get<float>();
  // Each pass runs 30 frames, half a second, and must beat the pitch before it. `last` therefore
  // leaves the loop as the highest reading, which braking has to undercut.
  for (int second = 0; second < 3; ++second) {
    ok("frames 30");
    const float now = engine_pitch();
    EXPECT_GT(now, last) << "after " << second + 1 << " half seconds of gas";
    last = now;
  }
  ok("axis Throttle 0");
  ok("axis Brake 1");
  ok("frames 60");
  EXPECT_LT(engine_pitch(), last);
}

TEST_F(Sounds, ThePauseMenusBarsAndTheMuteKeySetTheVolumesAndARestartKeepsThem) {
  start(2, 1, 3, 0);
  tap("/Canvas/Skip Intro");
  tap("/Canvas/Pause Button");
  ok("frames 1");
  EXPECT_EQ(ok("get \"/Canvas/Pause Menu/Sound Settings/Music Volume:Slider\" value")["value"],
            0.6);
  // Two steps take music from 0.6 to 0.4, a tenth each. The JSON numbers are compared exactly,
  // without a tolerance.
  tap("/Canvas/Pause Menu/Sound Settings/Music Down");
  tap("/Canvas/Pause Menu/Sound Settings/Music Down");
  tap("/Canvas/Pause Menu/Sound Settings/Effects Down");
  ok("frames 1");
  EXPECT_EQ(ok("sounds")["volumes"],
            nlohmann::json::parse(R"({"music": 0.4, "effects": 0.9, "muted": false})"));
  ok("key mute down");
  ok("frames 3");
  ok("key mute up");
  ok("frames 1");
  EXPECT_EQ(ok("sounds")["volumes"]["muted"], true);

  // The game quits and starts again: the settings are the player's, not the store's.
  console.reset();
  runtime.reset();
  std::ifstream saved(dir.file("config") + "/curbstone/audio.json");
  ASSERT_TRUE(saved) << "no settings file";
  // This writes only vehicle, level, unlocked level and cash to the store, so the volumes below
  // have to come from somewhere else.
  start(2, 1, 3, 0);
  EXPECT_EQ(ok("sounds")["volumes"],
            nlohmann::json::parse(R"({"music": 0.4, "effects": 0.9, "muted": true})"));
  tap("/Canvas/Pause Button");
  ok("frames 1");
  // Starting from the restored state, the button turns muted off and one step lifts music from 0.4
  // to 0.5, which shows that the loaded values are the ones being changed.
  tap("/Canvas/Pause Menu/Sound Settings/Mute Button");
  tap("/Canvas/Pause Menu/Sound Settings/Music Up");
  ok("frames 1");
  EXPECT_EQ(ok("sounds")["volumes"],
            nlohmann::json::parse(R"({"music": 0.5, "effects": 0.9, "muted": false})"));
}

}  // namespace
}  // namespace curb::testing
