#include "engine/render/ad_drawing.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace curb {
namespace {

const ImU32 kNoPicture = IM_COL32(60, 60, 70, 255);
const ImU32 kEdge = IM_COL32(255, 255, 255, 90);
const ImU32 kStrip = IM_COL32(0, 0, 0, 165);
const ImU32 kMark = IM_COL32(250, 196, 40, 255);
const ImU32 kMarkText = IM_COL32(30, 24, 0, 255);
const ImU32 kClose = IM_COL32(235, 235, 235, 255);
const ImU32 kCloseMark = IM_COL32(30, 30, 30, 255);
const ImU32 kText = IM_COL32(255, 255, 255, 255);

ImVec2 top_left(const Rect& r) {
  return {r.x, r.y};
}

ImVec2 bottom_right(const Rect& r) {
  return {r.x + r.w, r.y + r.h};
}

// The picture filling `r` without being stretched: what does not fit the
// rect's shape is cut off evenly on both sides.
void draw_cover(ImDrawList& list, const Rect& r, const Texture* picture) {
  if (!picture) {
    list.AddRectFilled(top_left(r), bottom_right(r), kNoPicture);
    return;
  }
  const float picture_aspect = static_cast<float>(picture->width) / picture->height;
  const float rect_aspect = r.w / r.h;
  ImVec2 from(0, 0);
  ImVec2 to(1, 1);
  if (picture_aspect > rect_aspect) {
    from.x = (1 - rect_aspect / picture_aspect) / 2;
    to.x = 1 - from.x;
  } else {
    from.y = (1 - picture_aspect / rect_aspect) / 2;
    to.y = 1 - from.y;
  }
  list.AddImage(imgui_texture(*picture), top_left(r), bottom_right(r), from, to);
}

// The small mark in an ad's top-left corner that tells it from the game.
void draw_ad_mark(ImDrawList& list, const UiFonts& fonts, const Rect& ad, float height) {
  const Rect mark{ad.x + height / 4, ad.y + height / 4, height * 1.6f, height};
  list.AddRectFilled(top_left(mark), bottom_right(mark), kMark, height / 5);
  draw_text_centred(list, fonts, "Ad", height * 0.75f, mark, kMarkText);
}

// The title over the line, each centred in its half of `box`.
void draw_words(ImDrawList& list, const UiFonts& fonts, const adnet::HouseAd& ad, const Rect& box,
                float title_size, float line_size) {
  const Rect top{box.x, box.y, box.w, box.h * 0.55f};
  const Rect bottom{box.x, box.y + box.h * 0.5f, box.w, box.h * 0.5f};
  draw_text_centred(list, fonts, ad.title, title_size, top, kText);
  draw_text_centred(list, fonts, ad.line, line_size, bottom, kText);
}

// A view much wider than tall shows the banner picture, with its motif at the
// left and the words beside it; a squarer one the full-screen picture, with
// the words on a dark strip along its foot.
void draw_banner(const AdBox& b, const UiFonts& fonts, PictureCache& pictures, Log& errors,
                 ImDrawList& list) {
  const Rect& r = b.rect;
  const adnet::HouseAd& ad = b.ad.creative;
  const bool wide = r.w >= 3 * r.h;
  draw_cover(list, r, pictures.find(wide ? ad.banner : ad.full_screen, errors));
  if (wide) {
    const Rect words{r.x + r.h * 1.3f, r.y + r.h * 0.1f, r.w - r.h * 1.4f, r.h * 0.8f};
    draw_words(list, fonts, ad, words, r.h * 0.32f, r.h * 0.22f);
  } else {
    const Rect strip{r.x, r.y + r.h * 0.68f, r.w, r.h * 0.32f};
    list.AddRectFilled(top_left(strip), bottom_right(strip), kStrip);
    draw_words(list, fonts, ad, strip, r.w * 0.075f, r.w * 0.05f);
  }
  list.AddRect(top_left(r), bottom_right(r), kEdge);
  draw_ad_mark(list, fonts, r, std::min(r.h * 0.28f, r.w * 0.06f));
}

void draw_close(ImDrawList& list, const Rect& c) {
  list.AddRectFilled(top_left(c), bottom_right(c), kClose, c.w / 6);
  // The cross, inset a quarter of the button each way.
  const float in = c.w / 4;
  const float thick = std::max(2.0f, c.w / 10);
  list.AddLine({c.x + in, c.y + in}, {c.x + c.w - in, c.y + c.h - in}, kCloseMark, thick);
  list.AddLine({c.x + c.w - in, c.y + in}, {c.x + in, c.y + c.h - in}, kCloseMark, thick);
}

// Left of the close button: the whole seconds until the reward, then that it
// is earned.
void draw_countdown(ImDrawList& list, const UiFonts& fonts, const AdBox& b, float scale) {
  const double left = *b.ad.reward_in;
  const std::string text =
      left > 0 ? "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s"
               : "Reward earned";
  const Rect& c = b.close;
  const Rect pill{c.x - 190 * scale, c.y + c.h * 0.15f, 176 * scale, c.h * 0.7f};
  list.AddRectFilled(top_left(pill), bottom_right(pill), kStrip, pill.h / 2);
  draw_text_centred(list, fonts, text, 18 * scale, pill, kText);
}

void draw_full_screen(const AdBox& b, const UiFonts& fonts, PictureCache& pictures, Log& errors,
                      float scale, ImDrawList& list) {
  const Rect& r = b.rect;
  draw_cover(list, r, pictures.find(b.ad.creative.full_screen, errors));
  const Rect strip{r.x, r.y + r.h * 0.74f, r.w, r.h * 0.26f};
  list.AddRectFilled(top_left(strip), bottom_right(strip), kStrip);
  draw_words(list, fonts, b.ad.creative, strip, 40 * scale, 22 * scale);
  draw_ad_mark(list, fonts, r, 22 * scale);
  draw_close(list, b.close);
  if (b.ad.reward_in) draw_countdown(list, fonts, b, scale);
}

bool covers(const Rect& r, glm::ivec2 screen) {
  return r.x <= 0 && r.y <= 0 && r.x + r.w >= static_cast<float>(screen.x) &&
         r.y + r.h >= static_cast<float>(screen.y);
}

}  // namespace

bool ads_hide_the_game(const std::vector<AdBox>& boxes, PictureCache& pictures, Log& errors,
                       glm::ivec2 screen) {
  return std::any_of(boxes.begin(), boxes.end(), [&](const AdBox& b) {
    if (!b.ad.full_screen || !covers(b.rect, screen)) return false;
    const Texture* picture = pictures.find(b.ad.creative.full_screen, errors);
    return !picture || picture->opaque;
  });
}

void draw_ads(const std::vector<AdBox>& boxes, const UiFonts& fonts, PictureCache& pictures,
              Log& errors, float scale, ImDrawList& list) {
  for (const AdBox& b : boxes) {
    if (b.ad.full_screen) {
      draw_full_screen(b, fonts, pictures, errors, scale, list);
    } else {
      draw_banner(b, fonts, pictures, errors, list);
    }
  }
}

}  // namespace curb
