#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/game_settings.h"
#include "engine/core/runtime.h"
#include "engine/scene/scene_loader.h"
#include "game/ads/AdsPluginScript.h"
#include "game/mission/GameManager.h"
#include "game/mission/TalkingGuyScript.h"
#include "tests/support/game_runtime.h"

namespace game::testing {

// The mission level of tests/fixtures/mission with the ad service of its
// first scene, both ad networks on frame-locked pacing and a fresh store.
struct MissionRig : ::testing::Test, curb::testing::GameRuntime {
  void SetUp() override {
    const std::string folder = curb::testing::fixture("mission");
    curb::app::start_ads(rt, curb::app::read_settings(folder + "/settings.json"),
                         curb::adnet::Pacing::frame_locked);
    load_scenes_from(folder);
  }

  // Loads `scene` as the game would and runs its first frame.
  void enter(const std::string& scene) {
    ASSERT_TRUE(rt.service<curb::SceneLoader>().load(scene));
    rt.run_frames(2);
    ASSERT_EQ(rt.scene_name(), scene);
  }
  // The first scene (with the ad service), then the level with "Vehicle" and
  // "Level" set.
  void play(int level, int vehicle = 2) {
    prefs->set_int("Vehicle", vehicle);
    prefs->set_int("Level", level);
    enter("Splash");
    enter("Level1");
  }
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
