/*
 * Bakes the UI's fonts into ImGui's atlas, then wraps and draws text with them. draw_text_centred
 * picks a font, has wrap_text break the text with it and stacks the lines around the box's middle.
 * The lines are views into the caller's text, which must outlive them.
 */
#include "engine/render/ui_text.h"

#include <algorithm>
#include <fstream>

namespace curb {
namespace {

// Keep these ascending: pick returns the first that is large enough, so 20 uses 24.
constexpr float kBakedSizes[] = {16, 24, 36, 54, 80};

// The next character's start after `p`, stepping over a whole UTF-8 sequence.
const char* next_char(const char* p, const char* end) {
  ++p;
  while (p < end && (static_cast<unsigned char>(*p) & 0xC0) == 0x80) ++p;
  return p;
}

}  // namespace

UiFonts::UiFonts(const std::string& ttf_path) {
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  // ImGui stops the program on a font file it cannot open: look first.
  if (!std::ifstream(ttf_path, std::ios::binary)) {
    problem_ = "cannot open " + ttf_path;
    // One font is still added, since pick falls back on the last entry and needs a non-empty list.
    fonts_.push_back(atlas.AddFontDefault());
    return;
  }
  for (float size : kBakedSizes) {
    fonts_.push_back(
        atlas.AddFontFromFileTTF(ttf_path.c_str(), size, nullptr, atlas.GetGlyphRangesDefault()));
  }
}

const ImFont* UiFonts::pick(float size) const {
  for (const ImFont* f : fonts_) {
    if (f->FontSize >= size) return f;
  }
  return fonts_.back();
}

std::vector<std::string_view> wrap_text(const ImFont& font, float size, std::string_view text,
                                        float width) {
  std::vector<std::string_view> lines;
  const float scale = size / font.FontSize;
  const char* at = text.data();
  const char* end = at + text.size();
  while (at < end) {
    const char* stop = std::find(at, end, '\n');
    const char* cut = width > 0 ? font.CalcWordWrapPositionA(scale, at, stop, width) : stop;
    // Takes at least one whole character, so a width too small for any cannot stall the loop.
    if (cut <= at && at < stop) cut = next_char(at, stop);
    const char* line_end = cut;
    while (line_end > at && line_end[-1] == ' ') --line_end;
    lines.emplace_back(at, static_cast<std::size_t>(line_end - at));
    at = cut;
    while (at < stop && *at == ' ') ++at;
    // Steps over the newline itself. Thus "a\n\nb" gives three lines, the middle one empty, while
    // a newline at the very end adds none.
    if (at == stop && stop < end) ++at;
  }
  return lines;
}

void draw_text_centred(ImDrawList& list, const UiFonts& fonts, std::string_view text, float size,
                       const Rect& box, ImU32 color) {
  if (text.empty() || size <= 0) return;
  const ImFont& font = *fonts.pick(size);
  const std::vector<std::string_view> lines = wrap_text(font, size, text, box.w);
  float y = box.y + (box.h - size * static_cast<float>(lines.size())) / 2;
  const float shadow = std::max(1.0f, size / 16);
  // The shadow has three quarters of the text's alpha, 191 for 255, so both fade together.
  const ImU32 shadow_color = IM_COL32(0, 0, 0, ((color >> IM_COL32_A_SHIFT) & 0xFF) * 3 / 4);
  for (std::string_view line : lines) {
    const char* b = line.data();
    const char* e = b + line.size();
    const float w = font.CalcTextSizeA(size, FLT_MAX, 0, b, e).x;
    const ImVec2 pos(box.x + (box.w - w) / 2, y);
    list.AddText(&font, size, ImVec2(pos.x + shadow, pos.y + shadow), shadow_color, b, e);
    list.AddText(&font, size, pos, color, b, e);
    y += size;
  }
}

}  // namespace curb
