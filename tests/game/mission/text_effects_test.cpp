/*
 * Tests two components that type text into a label, both driven by a manual clock so that the
 * length of a frame decides how many characters appear. TypingEffect takes the label's own text as
 * its story when it wakes and then appends a character per wait. TypewritterEffectNew has its text
 * and interval in fields, adds up frame time and copies its partial text to the label. Both step
 * through 16-bit units but must not show half a character.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/scene/schema.h"
#include "engine/ui/label.h"
#include "game/mission/TypewritterEffectNew.h"
#include "game/mission/TypingEffect.h"
#include "game/mission/register.h"

namespace game {
namespace {

struct TextEffects : ::testing::Test {
  curb::Runtime rt;
  void SetUp() override { register_mission_schemas(curb::schemas(rt)); }

  // A label built dormant with its scene text, then brought to life as a scene load would.
  template <class Effect>
  std::pair<curb::Label*, Effect*> label(const std::string& text) {
    curb::SceneObject& o = rt.create_dormant("line");
    auto& l = o.add<curb::Label>();
    // Set before the object wakes, because TypingEffect takes its story from the label at that
    // moment.
    l.text = text;
    auto& e = o.add<Effect>();
    return {&l, &e};
  }
  // Separate from label() so that a test can still set the effect's fields before it starts.
  void wake() {
    for (curb::SceneObject* root : rt.roots()) rt.wake(*root);
  }
};

TEST_F(TextEffects, TypingEffectTypesOneCharacterEveryEighthOfASecond) {
  // An eighth of a second is exact in binary, so the waits end precisely on a frame with no
  // rounding drift.
  rt.manual_clock()->set_frame_seconds(0.125);
  auto [l, e] = label<TypingEffect>("abc");
  wake();
  EXPECT_EQ(e->story, "abc");
  EXPECT_EQ(l->text, "a");  // at once
  rt.run_frame();
  EXPECT_EQ(l->text, "ab");  // 0.125 s
  rt.run_frame();
  EXPECT_EQ(l->text, "abc");  // 0.25 s
  EXPECT_EQ(rt.scheduler().waiting(), 1u);
  rt.run_frame();
  EXPECT_EQ(rt.scheduler().waiting(), 0u);  // ended 0.125 s after the last
}

TEST_F(TextEffects, TypingEffectAppendsToWhateverTheLabelHolds) {
  rt.manual_clock()->set_frame_seconds(0.125);
  auto [l, e] = label<TypingEffect>("xy");
  wake();
  // The "x" typed on waking is wiped out here. The effect goes on with its second character and
  // adds it to the new text, without rebuilding the label from the story.
  l->text = "Hi ";
  rt.run_frame();
  EXPECT_EQ(l->text, "Hi y");
}

TEST_F(TextEffects, TypingEffectStandsStillWhilePausedAndStopsForGoodWhenHidden) {
  rt.manual_clock()->set_frame_seconds(0.125);
  auto [l, e] = label<TypingEffect>("abcd");
  wake();
  rt.time().set_time_scale(0);
  rt.run_frames(4);
  EXPECT_EQ(l->text, "a");
  rt.time().set_time_scale(1);
  rt.run_frame();
  EXPECT_EQ(l->text, "ab");
  // Hiding the object ends the typing, and showing it again does not restart it, so "cd" never
  // arrives.
  e->object().set_active(false);
  e->object().set_active(true);
  rt.run_frames(4);
  EXPECT_EQ(l->text, "ab");
}

TEST_F(TextEffects, TypingEffectPacesCodeUnits) {
  rt.manual_clock()->set_frame_seconds(0.125);
  auto [l, e] = label<TypingEffect>("\xC3\xA9\xF0\x9F\x98\x80!");  // é, one emoji (two units), !
  wake();
  EXPECT_EQ(l->text, "\xC3\xA9");
  rt.run_frame();
  // The emoji takes two 16-bit units, and the whole character appears with the first, so the label
  // never holds broken UTF-8.
  EXPECT_EQ(l->text, "\xC3\xA9\xF0\x9F\x98\x80");
  rt.run_frame();  // the emoji's second unit: nothing new
  EXPECT_EQ(l->text, "\xC3\xA9\xF0\x9F\x98\x80");
  rt.run_frame();
  EXPECT_EQ(l->text, "\xC3\xA9\xF0\x9F\x98\x80!");
}

TEST_F(TextEffects, TypingEffectWithEmptyTextEndsAtOnce) {
  auto [l, e] = label<TypingEffect>("");
  wake();
  EXPECT_EQ(l->text, "");
  EXPECT_EQ(rt.scheduler().waiting(), 0u);
}

TEST_F(TextEffects, TypewriterCatchesUpAndCarriesTheRemainder) {
  struct Row {
    const char* what;
    std::string text;
    float interval, frame;
    std::string shown;
    float carried;
  };
  // A character costs one interval and the rest is carried on: 0.35 s pays for three at 0.1 s and
  // leaves 0.05. With interval zero nothing is deducted, so the full 0.01 remains, and with no
  // text there is nothing to pay for, so all of 0.35 remains.
  const Row rows[] = {
      {"long frame adds three", "abcdef", 0.1f, 0.35f, "abc", 0.05f},
      {"short frame adds none", "abcdef", 0.1f, 0.05f, "", 0.05f},
      {"interval zero shows all", "abcdef", 0.0f, 0.01f, "abcdef", 0.01f},
      {"empty text stays empty", "", 0.1f, 0.35f, "", 0.35f},
  };
  for (const Row& row : rows) {
    // A runtime per row, so that no row inherits the clock or objects of the one before.
    curb::Runtime r;
    curb::SceneObject& o = r.create_object("line");
    auto& l = o.add<curb::Label>();
    auto& e = o.add<TypewritterEffectNew>();
    e.m_text = row.text;
    e.m_characterInterval = row.interval;
    r.manual_clock()->set_frame_seconds(row.frame);
    r.run_frame();
    EXPECT_EQ(l.text, row.shown) << row.what;
    EXPECT_EQ(e.m_partialText, row.shown) << row.what;
    EXPECT_NEAR(e.m_cumulativeDeltaTime, row.carried, 1e-5f) << row.what;
  }
}

TEST_F(TextEffects, TypewriterTypesOnFromWhatIsInItsPartialText) {
  struct Row {
    const char* what;
    std::string written;             // by another component, after the first frame
    std::vector<std::string> shown;  // after each of the next frames
  };
  // The length of the partial text is the position in "abcd". After "XY" the next character is
  // number three, "c"; seven characters are past the end, so nothing is added; an empty text
  // begins again at "a".
  const Row rows[] = {
      {"a shorter text is typed on from its length", "XY", {"XYc", "XYcd", "XYcd"}},
      {"a longer text is kept as it is", "abcdefg", {"abcdefg", "abcdefg"}},
      {"an emptied text starts again", "", {"a", "ab", "abc"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    curb::Runtime r;
    r.manual_clock()->set_frame_seconds(0.1);
    curb::SceneObject& o = r.create_object("line");
    auto& l = o.add<curb::Label>();
    auto& e = o.add<TypewritterEffectNew>();
    e.m_text = "abcd";
    e.m_characterInterval = 0.1f;
    // Types the first "a", so the text written next replaces typing already under way.
    r.run_frame();
    e.m_partialText = row.written;
    for (const std::string& shown : row.shown) {
      r.run_frame();
      EXPECT_EQ(e.m_partialText, shown);
      EXPECT_EQ(l.text, shown);
    }
  }
}

TEST_F(TextEffects, TypewriterTypesACharacterOutsideSixteenBitsInOneStep) {
  curb::Runtime r;
  r.manual_clock()->set_frame_seconds(0.1);
  curb::SceneObject& o = r.create_object("line");
  auto& l = o.add<curb::Label>();
  auto& e = o.add<TypewritterEffectNew>();
  // The literal is split because a hex escape takes in every hex digit that follows, and "b" is
  // one: "\x80b" would be read as a single escape.
  e.m_text =
      "a\xF0\x9F\x98\x80"
      "b";  // a, a face, b: four 16-bit units
  e.m_characterInterval = 0.1f;
  const std::vector<std::string> shown = {"a", "a\xF0\x9F\x98\x80",
                                          "a\xF0\x9F\x98\x80"
                                          "b"};
  // Three frames for four units: the face costs one interval, not two.
  for (const std::string& text : shown) {
    r.run_frame();
    EXPECT_EQ(l.text, text);
  }
}

TEST_F(TextEffects, TypewriterKeepsTheTimeGrowingOnceDone) {
  auto [l, e] = label<TypewritterEffectNew>("");
  e->m_text = "ab";
  e->m_characterInterval = 0.1f;
  wake();
  rt.manual_clock()->set_frame_seconds(0.5);
  rt.run_frames(2);
  EXPECT_EQ(l->text, "ab");
  // Two frames of 0.5 s make 1.0, and two characters at 0.1 s take 0.2 of it. The rest is kept
  // although the text is complete.
  EXPECT_NEAR(e->m_cumulativeDeltaTime, 0.8f, 1e-5f);
}

}  // namespace
}  // namespace game
