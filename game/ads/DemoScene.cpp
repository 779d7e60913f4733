/*
 * Draws a fixed table of buttons on each GUI pass and calls the ad service method paired with a
 * pressed one. Places and sizes are shares of the screen, worked out afresh each time, so the
 * layout follows a change of resolution. A new button needs only a new table row, as long as its
 * method takes no arguments and returns nothing.
 */
#include "game/ads/DemoScene.h"

#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/ui/ui.h"
#include "game/ads/AdsPluginScript.h"

namespace game {

namespace {

using Operation = void (AdsPluginScript::*)();

struct DemoButton {
  float column;  // left edge, as a share of the screen width
  float row;     // top edge, as a share of the screen height
  const char* label;
  Operation operation;
};

constexpr float kLeft = 0.1f;
constexpr float kRight = 0.55f;

// Drawn and tested in this order.
constexpr DemoButton kButtons[] = {
    {kLeft, 0.05f, "Request\nBanner", &AdsPluginScript::RequestBanner},
    {kLeft, 0.225f, "Hide\nBanner", &AdsPluginScript::HideBanner},
    {kLeft, 0.4f, "Request\nInterstitial", &AdsPluginScript::RequestInterstitial},
    {kLeft, 0.575f, "Show\nInterstitial", &AdsPluginScript::ShowInterstitial},
    {kLeft, 0.75f, "Destroy\nInterstitial", &AdsPluginScript::DestroyInterstitial},
    {kRight, 0.05f, "Request\nRewarded Ad", &AdsPluginScript::CreateAndLoadRewardedAd},
    {kRight, 0.225f, "Show\nRewarded Ad", &AdsPluginScript::ShowRewardedAd},
    {kRight, 0.4f, "Request\nQuillex", &AdsPluginScript::RequestQuillex},
    {kRight, 0.575f, "Show\nQuillEx", &AdsPluginScript::ShowQuillEx},
};

}  // namespace

// On a 1000 by 2000 screen a button is 350 by 300 with font size 35. Rows start 350 apart, which
// leaves a gap of 50, and the right column runs from 550 to 900.
void DemoScene::on_gui() {
  const glm::vec2 screen(curb::device(runtime()).screen_size());
  const int font_size = static_cast<int>(screen.x * 0.035f);
  const glm::vec2 size(screen.x * 0.35f, screen.y * 0.15f);
  for (const DemoButton& b : kButtons) {
    const curb::Rect rect{screen.x * b.column, screen.y * b.row, size.x, size.y};
    // The service is reached only on a press; drawing alone does not touch it.
    if (curb::gui_button(runtime(), rect, b.label, font_size))
      (*AdsPluginScript::Instance.*b.operation)();
  }
}

void DemoScene::ShowRectangleAd() {
  AdsPluginScript::Instance->RequestRectangle(4);
}

}  // namespace game
