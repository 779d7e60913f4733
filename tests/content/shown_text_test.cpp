#include <filesystem>
#include <string>
#include <vector>

#include "app/startup.h"
#include "engine/ui/label.h"
#include "engine/ui/ui.h"
#include "tests/content/content_fixture.h"

namespace content_test {
namespace {

// What a player must never read: file names, the pictures' names, and the ad
// networks' names for their ads and units.
std::vector<std::string> inner_names() {
  std::vector<std::string> names = {
      ".png",          ".wav",      ".json",   "banner#", "medium_rectangle#",
      "interstitial#", "rewarded#", "native#", "vxu-",    "vxa-"};
  for (const auto& file :
       std::filesystem::directory_iterator(curb::app::content_dir({}) / "images")) {
    names.push_back(file.path().stem().string());
  }
  return names;
}

// Every scene, once its ads have come (the native ad panel filled, the banner
// up): no label nor gui button holds a file's or an ad's inner name, whether it
// is shown now or waits to be.
TEST_F(ShippedGame, NoTextOfAnySceneHoldsAFileOrAnAdsInnerName) {
  const std::vector<std::string> forbidden = inner_names();
  ASSERT_FALSE(forbidden.empty());
  const auto check = [&](const std::string& text, const std::string& where) {
    for (const std::string& name : forbidden) {
      EXPECT_EQ(text.find(name), std::string::npos) << where << " reads \"" << text << "\"";
    }
  };
  for (const auto& entry : rt->service<curb::SceneLoader>().manifest().entries()) {
    const std::string digits = entry.name.starts_with("Level") ? entry.name.substr(5) : "1";
    say("prefs set int Level " + digits);
    say("load \"" + entry.name + "\"");
    say("seconds 4");
    rt->for_each_object([&](curb::SceneObject& o) {
      if (const auto* label = o.get<curb::Label>()) check(label->text, entry.name + " " + o.path());
    });
    for (const curb::GuiButton& b : curb::ui(*rt).gui_buttons()) {
      check(b.label, entry.name + " gui button");
    }
  }
}

}  // namespace
}  // namespace content_test
