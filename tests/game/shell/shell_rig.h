#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/adnet/ad_networks.h"
#include "engine/audio/audio_service.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/schema.h"
#include "game/ads/AdsPluginScript.h"
#include "game/shell/Levelselection.h"
#include "game/shell/MainMenu.h"
#include "game/shell/VehicleSelection.h"
#include "game/shell/store_links.h"
#include "tests/adnet/adnet_fixture.h"
#include "tests/support/game_runtime.h"
#include "tests/support/test_ads.h"

namespace game::testing {

// The shell's fixture scenes (tests/fixtures/shell) with every type, a fresh
// store, both ad networks answering at once and the fixtures' click under the
// names of the sounds the screens play.
struct ShellRig : ::testing::Test, curb::testing::GameRuntime {
  void SetUp() override {
    curb::testing::start_test_ads(rt, curb::adnet::instant_settings());
    rt.provide(std::make_unique<StoreLinks>(
        StoreLinks{"https://store.test/curbstone", "https://store.test/dev",
                   "https://social.test/maker", "https://store.test/curbstone-result"}));
    curb::start_audio(rt, curb::AudioOutput::Silent, curb::testing::fixture("shell") + "/sounds");
    load_scenes_from(curb::testing::fixture("shell"));
  }

  // Loads `scene` at once (it switches in at the end of a frame) and runs its
  // first frame.
  void enter(const std::string& scene) {
    ASSERT_TRUE(rt.service<curb::SceneLoader>().load(scene));
    rt.run_frames(2);
    ASSERT_EQ(rt.scene_name(), scene);
  }
  // Runs frames until `scene` has switched in from a background load. Bounded,
  // and yielding: the loading thread gets its turns.
  void run_until_scene(const std::string& scene) {
    for (int i = 0; i < 1000000 && rt.scene_name() != scene; ++i) {
      std::this_thread::yield();
      rt.run_frame();
    }
    ASSERT_EQ(rt.scene_name(), scene);
  }
  // The splash, with its ad service, then the menu scene: the game's own way in.
  void launch() {
    enter("Splash");
    rt.run_frames(5);  // the ads load and the secondary network starts
    enter("Main Menu");
  }

  curb::SceneObject& object(const std::string& path) {
    curb::SceneObject* o = rt.find_path(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  bool shown(const std::string& path) { return object(path).active_in_hierarchy(); }
  MainMenu& menu() { return object("MainMenuScript").require<MainMenu>(); }
  VehicleSelection& shop() { return object("VehicleSelectionScript").require<VehicleSelection>(); }
  Levelselection& levels() { return object("LevelSelectionScript").require<Levelselection>(); }
  curb::Device& device() { return curb::device(rt); }

  // Ad network calls since the previous look.
  std::vector<std::string> calls() {
    return rt.service<curb::adnet::AdNetworks>().calls().take_new();
  }
  static bool has(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
  // Whether the primary network was asked to show an interstitial.
  static bool shows_interstitial(const std::vector<std::string>& lines) {
    return std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
      return l.starts_with("primary: interstitial#") && l.ends_with(" show");
    });
  }
  // The clips played since the previous look.
  std::vector<std::string> sounds() {
    std::vector<std::string> clips;
    for (const auto& s : curb::audio(rt).take_played()) clips.push_back(s.clip);
    return clips;
  }
  std::vector<std::string> errors() { return rt.error_log().take_new(); }
};

}  // namespace game::testing
