#include "game/shell/SplashController.h"

#include "tests/game/shell/shell_rig.h"

namespace game::testing {
namespace {

// Whether `texts` appear in `lines` in this order, each on a later line.
bool in_order(const std::vector<std::string>& lines, const std::vector<std::string>& texts) {
  auto at = lines.begin();
  for (const auto& text : texts) {
    at = std::find_if(at, lines.end(),
                      [&](const std::string& l) { return l.find(text) != std::string::npos; });
    if (at == lines.end()) return false;
    ++at;
  }
  return true;
}

TEST_F(ShellRig, SplashKeepsTheScreenOnAndReadiesTheFourAdsInOrder) {
  enter("Splash");
  EXPECT_TRUE(device().never_sleep());
  // The ad service's own first frame starts the network and loads a rewarded
  // ad; the splash's four requests follow it.
  EXPECT_TRUE(in_order(
      calls(), {"primary: start", "rewarded#1 create", "rewarded#2 create", "banner#3 create",
                "secondary: cache interstitial at Default", "interstitial#4 create"}));
}

TEST_F(ShellRig, SplashAsksForTheMainMenuAfterTwoSecondsOfGameTime) {
  // Without a menu scene the background load fails at once, on the frame it is asked for.
  rt.provide(std::make_unique<curb::SceneLoader>(rt, std::string(CURB_FIXTURES) + "/shell_splash"));
  enter("Splash");
  rt.time().set_time_scale(0);
  rt.run_frames(300);  // paused: game time stands still, and so does the splash
  rt.time().set_time_scale(1);
  rt.run_frames(119);  // 1.98 s of game time since the splash started
  EXPECT_TRUE(errors().empty());
  rt.run_frames(1);
  const auto lines = errors();
  EXPECT_TRUE(has(lines, "\"Main Menu\"")) << (lines.empty() ? "" : lines.front());
}

TEST_F(ShellRig, SplashSwitchesToTheMainMenuKeepingTheAdService) {
  enter("Splash");
  curb::Ref<AdsPluginScript> service = AdsPluginScript::Instance;
  run_until_scene("Main Menu");
  EXPECT_TRUE(service);
  EXPECT_TRUE(shown("Menu Panel"));
}

}  // namespace
}  // namespace game::testing
