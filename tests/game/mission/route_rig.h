#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_service.h"
#include "engine/core/runtime.h"
#include "engine/physics/contact_dispatch.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/schema.h"
#include "engine/ui/label.h"
#include "game/mission/HudCameraScript.h"
#include "game/world/GetPoints.h"
#include "tests/support/game_runtime.h"

namespace game::testing {

// The small route level of tests/fixtures/route with every type, a fresh
// store and the stand-in scenes its endings load.
struct RouteRig : ::testing::Test, curb::testing::GameRuntime {
  void SetUp() override { load_scenes_from(curb::testing::fixture("route")); }

  // Loads the level with "Vehicle" and "Level" stored and runs its first frame,
  // on which the HUD starts and counts one frame off.
  void play(int level, int vehicle = 1) {
    prefs->set_int("Vehicle", vehicle);
    prefs->set_int("Level", level);
    ASSERT_TRUE(rt.service<curb::SceneLoader>().load("Route"));
    rt.run_frame();
    ASSERT_EQ(rt.scene_name(), "Route");
    rt.run_frame();
  }
  // And the frame after, on which the vehicle the HUD showed starts its parts.
  void play_started(int level, int vehicle = 1) {
    play(level, vehicle);
    rt.run_frame();
  }

  HudCameraScript& hud() { return *HudCameraScript::instance; }
  curb::SceneObject& find(const std::string& path) {
    curb::SceneObject* o = rt.find_path(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  bool shown(const std::string& path) { return find(path).active_in_hierarchy(); }
  std::string text(const std::string& path) { return find(path).require<curb::Label>().text; }
  curb::SceneObject& pointer() { return hud().Loader->child(2); }
  // The pointer's trigger volume meets `other`.
  void touch(const std::string& other) {
    curb::report_contact(rt, curb::ContactKind::TriggerEnter, pointer(), find(other));
  }
  // The three values every ending writes.
  std::tuple<int, int, std::string> result() {
    return {prefs->get_int("Earning"), prefs->get_int("Time"), prefs->get_string("GameOver")};
  }
};

}  // namespace game::testing
