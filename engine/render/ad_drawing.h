#pragma once

#include <vector>

#include <imgui.h>

#include "engine/render/ad_layout.h"
#include "engine/render/picture_cache.h"
#include "engine/render/ui_text.h"

namespace curb {

class Log;

// The simulators' ads over the game, each showing its house ad: a banner-kind
// view as its picture with the title and line over it, a full-screen ad as its
// picture over the whole window with the title and line along its foot, a
// close button and, for a rewarded ad, the seconds until the reward. Every ad
// carries a small "Ad" mark. A picture that cannot be read is a plain fill.
void draw_ads(const std::vector<AdBox>& boxes, const UiFonts& fonts, PictureCache& pictures,
              Log& errors, float scale, ImDrawList& list);

// Whether a full-screen ad hides everything under it on a `screen` of that
// size: its picture lets nothing show through (a plain fill stands in for one
// that cannot be read), so the game's scene need not be drawn.
bool ads_hide_the_game(const std::vector<AdBox>& boxes, PictureCache& pictures, Log& errors,
                       glm::ivec2 screen);

}  // namespace curb
