#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <imgui.h>

#include "engine/ui/rect.h"

namespace curb {

// The UI's typeface baked at a few sizes; text is drawn from the nearest size
// at or above the one asked for, so it is scaled down, never blown up blurry.
// Made before the first ImGui frame; without the font file, ImGui's own small
// built-in font stands in.
class UiFonts {
 public:
  explicit UiFonts(const std::string& ttf_path);
  const ImFont* pick(float size) const;
  // Why the font file could not be used; empty when it was.
  const std::string& problem() const { return problem_; }

 private:
  std::vector<ImFont*> fonts_;  // by size, smallest first
  std::string problem_;
};

// `text` broken into lines at `size` pixels: at its newlines, and between
// words so each line fits `width` (none when 0). A word wider than the width
// gets a line of its own, broken where it must be.
std::vector<std::string_view> wrap_text(const ImFont& font, float size, std::string_view text,
                                        float width);

// Draws `text` at `size` pixels centred in `box`, each line on its own and
// wrapped at the box's width, with a dark shadow so it reads over anything.
void draw_text_centred(ImDrawList& list, const UiFonts& fonts, std::string_view text, float size,
                       const Rect& box, ImU32 color);

}  // namespace curb
