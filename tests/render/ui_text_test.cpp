/*
 * Checks how wrap_text splits text into lines that fit a pixel width, using real glyph widths.
 * SetUp makes an ImGui context with the default font, and width() measures sample strings with it,
 * so box widths can be given as multiples of measured text. TearDown destroys the context, and the
 * font with it, after each test.
 */
#include <cfloat>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/ui_text.h"

namespace curb {
namespace {

// ImGui's built-in font, baked without any GL: all that measuring needs.
class TextLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    ImGui::CreateContext();
    font = ImGui::GetIO().Fonts->AddFontDefault();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // Asking for the pixels is what builds the atlas; the font has no glyph widths before that.
    // The pixels themselves are not used.
    ImGui::GetIO().Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
  }
  void TearDown() override { ImGui::DestroyContext(); }

  float width(std::string_view s) const {
    // The end pointer is needed because a string_view need not end in a zero.
    return font->CalcTextSizeA(kSize, FLT_MAX, 0, s.data(), s.data() + s.size()).x;
  }

  static constexpr float kSize = 13;
  ImFont* font = nullptr;
};

std::vector<std::string> strings(const std::vector<std::string_view>& lines) {
  return {lines.begin(), lines.end()};
}

TEST_F(TextLayout, TextBreaksAtNewlinesAndBetweenWordsToFitTheWidth) {
  const float word = width("mission");
  struct Row {
    const char* what;
    std::string text;
    float width;
    std::vector<std::string> expected;
  };
  // A width of 0 turns wrapping off. At 2.5 words, two words and the space between them fit and a
  // third does not.
  const std::vector<Row> rows = {
      {"fits on one line", "go now", 0, {"go now"}},
      {"newlines always break", "one\ntwo", 0, {"one", "two"}},
      {"an empty line between is kept", "one\n\ntwo", 0, {"one", "", "two"}},
      {"between words where the width ends",
       "mission mission mission",
       word * 2.5f,
       {"mission mission", "mission"}},
      {"spaces at a break are dropped", "mission    mission", word * 1.2f, {"mission", "mission"}},
      {"a newline inside a wrapped text",
       "mission mission\nend",
       word * 1.2f,
       {"mission", "mission", "end"}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(strings(wrap_text(*font, kSize, row.text, row.width)), row.expected) << row.what;
  }
}

TEST_F(TextLayout, AWordWiderThanTheBoxIsBrokenWithoutLosingOrSplittingCharacters) {
  // "é" is two bytes: a break never falls between them.
  const std::string text = "ééééééééé";
  // The box is about three characters wide for nine characters, with no space to break at.
  const std::vector<std::string_view> lines = wrap_text(*font, kSize, text, width("éé") * 1.5f);
  ASSERT_GT(lines.size(), 1u);
  std::string joined;
  for (std::string_view line : lines) {
    EXPECT_EQ(line.size() % 2, 0u) << "whole characters only";
    EXPECT_FALSE(line.empty());
    joined += line;
  }
  EXPECT_EQ(joined, text);
}

TEST_F(TextLayout, ABoxNarrowerThanOneCharacterStillEndsOneWholeCharacterALine) {
  // Half a pixel holds no glyph, so each line has to take one character anyway or the text would
  // never end.
  const std::vector<std::string_view> lines = wrap_text(*font, kSize, "aéb", 0.5f);
  EXPECT_EQ(strings(lines), (std::vector<std::string>{"a", "é", "b"}));
}

}  // namespace
}  // namespace curb
