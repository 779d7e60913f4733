#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/console/console.h"
#include "app/options.h"
#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/prefs/prefs_store.h"
#include "engine/scene/scene_loader.h"
#include "game/ads/AdsPluginScript.h"
#include "tests/support/shipped_runtime.h"
#include "tests/support/temp_dir.h"

namespace curb::testing {

// The shipped game in a console session, as `curbstone --console` runs it,
// from its first screen or from a route level as the level selection loads
// it. The store holds what earlier runs and screens wrote; from then on the
// test plays through taps, axes and frames only.
class RoutePlayer : public ::testing::Test {
 protected:
  // The level selection's choices, stored before "Level<n>" loads.
  void start(int level, int vehicle, int unlocked, int cash) {
    {
      PrefsStore store(dir.file("prefs.db"));
      store.set_int("Vehicle", vehicle);
      store.set_int("Level", level);
      store.set_int("UnlockedLevel", unlocked);
      store.set_int("TotalEarning", cash);
    }
    open("Level" + std::to_string(level));
  }
  // The game from its first scene, with the progress of earlier runs stored.
  void start_at_the_splash(int unlocked, int cash) {
    {
      PrefsStore store(dir.file("prefs.db"));
      store.set_int("UnlockedLevel", unlocked);
      store.set_int("TotalEarning", cash);
    }
    open("Splash");
  }
  void TearDown() override {
    console.reset();
    runtime.reset();
  }

  // Frames until a background load has switched `name` in; bounded, and
  // yielding so the loading thread gets its turns.
  void frames_until_scene(const std::string& name) {
    for (int i = 0; i < 1000000 && scene() != name; ++i) {
      std::this_thread::yield();
      ok("frames 1");
    }
    ASSERT_EQ(scene(), name);
  }

  // The answer to a line that must succeed.
  nlohmann::json ok(const std::string& line) {
    auto answer = nlohmann::json::parse(console->handle(line));
    EXPECT_EQ(answer["ok"], true) << line << " -> " << answer.dump();
    return answer;
  }
  std::string scene() { return ok("scene")["scene"]; }
  std::string text(const std::string& target) { return ok("get \"" + target + "\"")["text"]; }
  bool shown(const std::string& target) {
    return ok("get \"" + target + "\"")["shown_in_hierarchy"];
  }
  float heading(const std::string& target) { return ok("get \"" + target + "\"")["rotation"][1]; }
  nlohmann::json prefs(const std::string& key) { return ok("prefs get " + key)["value"]; }
  std::vector<std::string> log_lines() { return ok("log")["lines"]; }
  void tap(const std::string& target) { ok("tap \"" + target + "\""); }
  nlohmann::json position(const std::string& target) {
    return ok("get \"" + target + "\"")["position"];
  }

  // Drives with the throttle held, steering towards where the pointer faces,
  // until the level shows its completion or leaves its scene; the score label
  // at the end.
  std::string drive_by_the_pointer(const std::string& car) {
    ok("axis Throttle 1");
    const std::string running = scene();
    std::string score;
    for (int step = 0; step < 3000 && scene() == running; ++step) {
      score = text("/Canvas/Score");
      if (shown(car + "/Completion Display")) break;
      const float turn = delta_angle(heading(car), heading(car + "/Pointer"));
      ok(fmt::format("axis Steering {}", std::clamp(turn / 15.0f, -1.0f, 1.0f)));
      ok("frames 2");
    }
    return score;
  }

  void open(const std::string& first_scene) {
    runtime = start_shipped(dir);
    ASSERT_TRUE(runtime->service<SceneLoader>().load(first_scene));
    runtime->run_frame();
    console = std::make_unique<console::Console>(*runtime);
  }

  TempDir dir;
  std::unique_ptr<Runtime> runtime;
  std::unique_ptr<console::Console> console;
};

}  // namespace curb::testing
