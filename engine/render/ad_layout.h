#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/adnet/ad_status.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect.h"

namespace curb::adnet {
class AdNetworks;
}

namespace curb {

// An ad the simulators have on screen, where the window draws it and takes its
// taps, in screen pixels.
struct AdBox {
  adnet::ShownAd ad;
  Rect rect;
  Rect close;  // its close button; full-screen ads only
};

// Banner-kind views are their size in canvas units at their anchor on the
// canvas, so they scale with the UI; a full-screen ad covers the whole window
// with its close button in the top-right corner. Full-screen ads come last,
// over the banners.
std::vector<AdBox> ad_layout(const std::vector<adnet::ShownAd>& shown, const Canvas& canvas,
                             glm::ivec2 screen);

// Hands the taps that land on ads to the networks and leaves the others in
// `taps` for the game. While a full-screen ad is up it takes every tap: one on
// its close button closes it, any other is a click on the ad. A tap on a
// banner-kind view is a click on it.
void route_ad_taps(adnet::AdNetworks& ads, const std::vector<AdBox>& boxes,
                   std::vector<glm::vec2>& taps);

}  // namespace curb
