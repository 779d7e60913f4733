/*
 * Turns the ads being shown into screen rectangles, then matches a frame's taps against those same
 * rectangles. The order of the boxes is the contract between the two steps: later boxes lie on
 * top, so taps are tested from the back of the list. Each box carries its own ad value, which is
 * what gets passed on when a tap hits it.
 */
#include "engine/render/ad_layout.h"

#include <algorithm>

#include "engine/adnet/ad_networks.h"

namespace curb {
namespace {

using adnet::AdPosition;

constexpr float kCloseSide = 44;   // canvas units, big enough for a thumb
constexpr float kCloseInset = 12;  // from the window's corner

// The top-left corner of a `size` view at its anchor on the canvas.
glm::vec2 anchored(AdPosition position, glm::vec2 size) {
  // Negative when the view is larger than the canvas; a centred view then overhangs both sides
  // equally.
  const glm::vec2 room = glm::vec2(Canvas::kWidth, Canvas::kHeight) - size;
  switch (position) {
    case AdPosition::top:
      return {room.x / 2, 0};
    case AdPosition::bottom:
      return {room.x / 2, room.y};
    case AdPosition::top_left:
      return {0, 0};
    case AdPosition::top_right:
      return {room.x, 0};
    case AdPosition::bottom_left:
      return {0, room.y};
    case AdPosition::bottom_right:
      return room;
    case AdPosition::center:
      return room / 2.0f;
  }
  return {0, 0};
}

AdBox banner_box(const adnet::ShownAd& ad, const Canvas& canvas) {
  const glm::vec2 size(static_cast<float>(ad.size.width), static_cast<float>(ad.size.height));
  const glm::vec2 at = anchored(ad.position, size);
  return AdBox{ad, canvas.to_screen(Rect{at.x, at.y, size.x, size.y}), {}};
}

AdBox full_screen_box(const adnet::ShownAd& ad, const Canvas& canvas, glm::ivec2 screen) {
  const glm::vec2 s(screen);
  // The button hangs on the window's corner, not the canvas's, so only the scale is applied. At
  // scale 2 on a window 1000 wide, side is 88 and inset 24, putting its left edge at 888.
  const float side = kCloseSide * canvas.scale;
  const float inset = kCloseInset * canvas.scale;
  return AdBox{ad, Rect{0, 0, s.x, s.y}, Rect{s.x - side - inset, inset, side, side}};
}

}  // namespace

std::vector<AdBox> ad_layout(const std::vector<adnet::ShownAd>& shown, const Canvas& canvas,
                             glm::ivec2 screen) {
  std::vector<AdBox> boxes;
  for (const adnet::ShownAd& ad : shown) {
    // A view with no width or height gets no box, so it can't be tapped either.
    if (!ad.full_screen && ad.size.width > 0 && ad.size.height > 0) {
      boxes.push_back(banner_box(ad, canvas));
    }
  }
  for (const adnet::ShownAd& ad : shown) {
    if (ad.full_screen) boxes.push_back(full_screen_box(ad, canvas, screen));
  }
  return boxes;
}

void route_ad_taps(adnet::AdNetworks& ads, const std::vector<AdBox>& boxes,
                   std::vector<glm::vec2>& taps) {
  const auto full_screen =
      std::find_if(boxes.begin(), boxes.end(), [](const AdBox& b) { return b.ad.full_screen; });
  // Only the first full-screen box is served, and the list is emptied even of taps that hit
  // nothing, so none reach the game or a banner.
  if (full_screen != boxes.end()) {
    for (glm::vec2 tap : taps) {
      if (full_screen->close.contains(tap)) {
        ads.close_full_screen();
        break;  // what was under the rest of this frame's taps has gone
      }
      ads.click(full_screen->ad);
    }
    taps.clear();
    return;
  }
  std::erase_if(taps, [&](glm::vec2 tap) {
    // The last drawn lies on top.
    for (auto b = boxes.rbegin(); b != boxes.rend(); ++b) {
      // The first hit from the top consumes the tap, so overlapping views yield one click.
      if (!b->rect.contains(tap)) continue;
      ads.click(b->ad);
      return true;
    }
    return false;
  });
}

}  // namespace curb
