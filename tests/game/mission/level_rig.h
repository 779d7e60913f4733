#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/game_settings.h"
#include "app/schemas.h"
#include "engine/core/runtime.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/schema.h"
#include "game/ads/AdsPluginScript.h"
#include "game/mission/GameManager.h"
#include "game/mission/TalkingGuyScript.h"
#include "tests/support/temp_prefs.h"

namespace game::testing {

// The shipped content with every type, a fresh store, both ad networks with
// the shipped settings: what the game runs, in a test.
struct LevelRig : ::testing::Test {
  curb::Runtime rt;
  curb::testing::TempPrefs prefs{rt};

  void SetUp() override {
    curb::app::register_all_schemas(curb::schemas(rt));
    const std::string content = std::string(CURB_SOURCE_DIR) + "/content";
    curb::app::start_ads(rt, curb::app::read_settings(content + "/settings.json"),
                         curb::adnet::Pacing::frame_locked);
    rt.provide(std::make_unique<curb::SceneLoader>(rt, content));
  }

  // Loads `scene` as the game would and runs its first frame.
  void enter(const std::string& scene) {
    ASSERT_TRUE(rt.service<curb::SceneLoader>().load(scene));
    rt.run_frames(2);
    ASSERT_EQ(rt.scene_name(), scene);
  }
  // The splash (with the ad service), then `level` with "Vehicle" and "Level" set.
  void play(int level, int vehicle = 2) {
    prefs->set_int("Vehicle", vehicle);
    prefs->set_int("Level", level);
    enter("Splash");
    enter("Level1");
  }
  void run_seconds(double seconds) { rt.run_frames(static_cast<int>(std::lround(seconds * 60))); }
  GameManager& gm() { return *GameManager::instance; }
  bool shown(const curb::Ref<curb::SceneObject>& o) { return o->active_in_hierarchy(); }
  bool logged(const std::string& line) { return rt.debug_log().contains(line); }
  bool error_logged_containing(const std::string& text) {
    for (const auto& l : rt.error_log().lines()) {
      if (l.find(text) != std::string::npos) return true;
    }
    return false;
  }
};

}  // namespace game::testing
