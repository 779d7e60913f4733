/*
 * Paints ad boxes that already carry screen coordinates into an ImGui draw list. Boxes are drawn
 * in the order given, so a later one covers an earlier one, which is the order tap routing relies
 * on. The scale passed in sizes only text and the banner's edge; the close button's details follow
 * its own width.
 */
#include "engine/render/ad_drawing.h"

#include <algorithm>

namespace curb {
namespace {

const ImU32 kBanner = IM_COL32(238, 190, 40, 255);
const ImU32 kBannerEdge = IM_COL32(90, 60, 0, 255);
const ImU32 kFullScreen = IM_COL32(18, 18, 24, 255);
const ImU32 kClose = IM_COL32(235, 235, 235, 255);
const ImU32 kCloseMark = IM_COL32(30, 30, 30, 255);
const ImU32 kText = IM_COL32(255, 255, 255, 255);

ImVec2 top_left(const Rect& r) {
  return {r.x, r.y};
}

ImVec2 bottom_right(const Rect& r) {
  return {r.x + r.w, r.y + r.h};
}

void draw_banner(const AdBox& b, const UiFonts& fonts, float scale, ImDrawList& list) {
  list.AddRectFilled(top_left(b.rect), bottom_right(b.rect), kBanner);
  list.AddRect(top_left(b.rect), bottom_right(b.rect), kBannerEdge, 0, 0, 2 * scale);
  // The text is held to 60% of the box height so a low banner still contains it: at scale 1, a box
  // 50 high gets size 16 and one 20 high gets 12.
  draw_text_centred(list, fonts, b.label, std::min(16 * scale, b.rect.h * 0.6f), b.rect, kText);
}

void draw_full_screen(const AdBox& b, const UiFonts& fonts, float scale, ImDrawList& list) {
  list.AddRectFilled(top_left(b.rect), bottom_right(b.rect), kFullScreen);
  draw_text_centred(list, fonts, b.label, 28 * scale, b.rect, kText);
  const Rect& c = b.close;
  list.AddRectFilled(top_left(c), bottom_right(c), kClose, c.w / 6);
  // The cross, inset a quarter of the button each way.
  const float in = c.w / 4;
  // A button 44 wide gets strokes 4.4 thick; below a width of 20 the floor of 2 takes over and
  // keeps the cross visible.
  const float thick = std::max(2.0f, c.w / 10);
  list.AddLine({c.x + in, c.y + in}, {c.x + c.w - in, c.y + c.h - in}, kCloseMark, thick);
  list.AddLine({c.x + c.w - in, c.y + in}, {c.x + in, c.y + c.h - in}, kCloseMark, thick);
}

}  // namespace

void draw_ads(const std::vector<AdBox>& boxes, const UiFonts& fonts, float scale,
              ImDrawList& list) {
  for (const AdBox& b : boxes) {
    if (b.ad.full_screen) {
      draw_full_screen(b, fonts, scale, list);
    } else {
      draw_banner(b, fonts, scale, list);
    }
  }
}

}  // namespace curb
