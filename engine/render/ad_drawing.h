#pragma once

#include <vector>

#include <imgui.h>

#include "engine/render/ad_layout.h"
#include "engine/render/ui_text.h"

namespace curb {

// The simulators' ads over the game: a banner-kind view as a labelled box, a
// full-screen ad as a dark placeholder with its name and a close button.
void draw_ads(const std::vector<AdBox>& boxes, const UiFonts& fonts, float scale, ImDrawList& list);

}  // namespace curb
