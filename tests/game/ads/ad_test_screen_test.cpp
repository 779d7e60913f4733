#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/game_settings.h"
#include "engine/adnet/ad_networks.h"
#include "engine/device/device.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/ui.h"
#include "game/ads/AdsPluginScript.h"
#include "tests/support/game_runtime.h"

namespace game {
namespace {

// The shipped content and ad settings on a 1280 × 720 screen, played by taps.
struct AdTestScreen : ::testing::Test, curb::testing::GameRuntime {
  void SetUp() override {
    const std::string content = std::string(CURB_SOURCE_DIR) + "/content";
    curb::app::start_ads(rt, curb::app::read_settings(content + "/settings.json"),
                         curb::adnet::Pacing::frame_locked);
    load_scenes_from(content);
    curb::ui(rt);
    curb::device(rt).set_screen_size(1280, 720);
  }

  // A finger on a button of the left (0) or right (1) column, row 0 to 4.
  void tap_button(int column, int row) {
    rt.input().taps.push_back({(column == 0 ? 128.0f : 704.0f) + 224, 36 + 126.0f * row + 54});
    rt.run_frame();
  }
  bool on_screen(curb::adnet::AdKind kind) {
    const auto shown = rt.service<curb::adnet::AdNetworks>().shown();
    return std::any_of(shown.begin(), shown.end(), [&](const auto& ad) { return ad.kind == kind; });
  }
  std::string label(const char* path) { return rt.find_path(path)->require<curb::Label>().text; }
};

TEST_F(AdTestScreen, APlayerTriesEveryKindOfAdFromTheTestScreen) {
  ASSERT_TRUE(rt.service<curb::SceneLoader>().load("Ad Test"));
  rt.run_frames(2);
  ASSERT_EQ(rt.scene_name(), "Ad Test");
  EXPECT_EQ(curb::ui(rt).gui_buttons().size(), 9u);

  // The native panel fills itself: two requests, the later ad stays.
  run_seconds(1.5);
  const curb::SceneObject& panel = *rt.find_path("Native Ad Panel");
  EXPECT_EQ(panel.require<curb::PanelGroup>().alpha(), 1.0f);
  EXPECT_EQ(label("Native Ad Panel/Headline"), "Night Market");
  EXPECT_EQ(label("Native Ad Panel/Advertiser"), "");

  // Destroy, Show: not ready. Request, wait, Show: on screen.
  tap_button(0, 4);
  rt.debug_log().take_new();
  tap_button(0, 3);
  EXPECT_TRUE(rt.debug_log().contains("Interstitial is not ready yet"));
  tap_button(0, 2);
  run_seconds(1.5);
  tap_button(0, 3);
  run_seconds(0.1);
  EXPECT_TRUE(on_screen(curb::adnet::AdKind::interstitial));

  // A banner requested, then hidden.
  tap_button(0, 0);
  run_seconds(1.5);
  EXPECT_TRUE(on_screen(curb::adnet::AdKind::banner));
  tap_button(0, 1);
  run_seconds(0.1);
  EXPECT_FALSE(on_screen(curb::adnet::AdKind::banner));
  EXPECT_TRUE(rt.error_log().lines().empty()) << rt.error_log().lines().front();
}

}  // namespace
}  // namespace game
