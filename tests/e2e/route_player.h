#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/console/console.h"
#include "app/options.h"
#include "app/startup.h"
#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/prefs/prefs_store.h"
#include "engine/scene/scene_loader.h"
#include "tests/support/temp_dir.h"

namespace curb::testing {

// The shipped game in a console session, as `curbstone --console --scene`
// runs it: the player's store holds what the screens before the level wrote,
// and from then on the test plays through console lines only.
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
    app::Options options;
    options.command = app::Command::Console;
    options.prefs_file = dir.file("prefs.db");
    options.log_file = dir.file("log.txt");
    runtime = app::start_runtime(options, std::make_unique<ManualClock>(1.0 / 60));
    ASSERT_TRUE(runtime->service<SceneLoader>().load("Level" + std::to_string(level)));
    runtime->run_frame();
    console = std::make_unique<console::Console>(*runtime);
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

  TempDir dir;
  std::unique_ptr<Runtime> runtime;
  std::unique_ptr<console::Console> console;
};

}  // namespace curb::testing
