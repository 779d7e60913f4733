/*
 * Checks the values widgets hold and what changes them: sliders, image fill and panel opacity keep
 * inside their ranges, toggles run their bindings, and rects are read from and written to JSON.
 * Values are set in two ways, by setters as code does and by a schema field's read as scene data
 * does. Both ways must apply the same limits, but only a change by tap or by code runs a toggle's
 * bindings.
 */
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui.h"
#include "tests/support/no_refs.h"
#include "ui_fixture.h"

namespace curb {
namespace {

using testing::NoRefs;
using testing::Recorder;

TEST(Slider, ValueStaysInsideTheRange) {
  struct Row {
    const char* what;
    float min, max, set, expected;
  };
  const Row rows[] = {
      {"inside", 0, 100, 42.5f, 42.5f},
      {"above the maximum", 0, 100, 150, 100},
      {"below the minimum", 0, 100, -5, 0},
      {"a range not starting at 0", 10, 20, 5, 10},
      {"a range upside down reads its minimum", 5, 1, 3, 5},
  };
  for (const Row& row : rows) {
    Runtime rt;
    Slider& s = rt.create_object("bar").add<Slider>();
    // The range is set before the value, so the value meets the row's own limits. With the range
    // upside down, minimum 5 and maximum 1, setting 3 gives 5: the minimum wins.
    s.set_min_value(row.min);
    s.set_max_value(row.max);
    s.set_value(row.set);
    EXPECT_FLOAT_EQ(s.value(), row.expected) << row.what;
  }
}

TEST(Slider, ALoadingBarFilledEveryFrameStopsAtExactlyItsMaximum) {
  Runtime rt;
  Slider& s = rt.create_object("bar").add<Slider>();
  s.set_max_value(100);
  // There are more steps than the range has room for: counted from 0, the sum would reach 105
  // without the limit. Whole numbers this small are exact in a float, so the result can be
  // compared exactly.
  for (int i = 0; i < 105; ++i) s.set_value(s.value() + 1);
  EXPECT_EQ(s.value(), 100.0f);
}

TEST(Slider, ANarrowerRangeMovesTheValueAndSceneDataReadsClamped) {
  Runtime rt;
  testing::register_test_schemas(rt);
  Slider& s = rt.create_object("health").add<Slider>();
  s.set_max_value(100);
  s.set_value(80);
  // Narrowing the range changes the stored value from 80 to 50, not just what is read, so widening
  // it again leaves 50.
  s.set_max_value(50);
  EXPECT_FLOAT_EQ(s.value(), 50);
  s.set_max_value(100);
  EXPECT_FLOAT_EQ(s.value(), 50);

  NoRefs none;
  // Loading goes through the same limit: 250 from scene data becomes 100.
  schemas(rt).of(s).field("value")->read(s, 250, none);
  EXPECT_FLOAT_EQ(s.value(), 100);
}

TEST(Fractions, FillAndOpacityStayBetweenZeroAndOne) {
  Runtime rt;
  testing::register_test_schemas(rt);
  SceneObject& o = rt.create_object("gauge");
  Image& image = o.add<Image>();
  PanelGroup& group = o.add<PanelGroup>();
  // Pairs of the value set and the value expected back, tried on both the fill and the opacity.
  const float rows[][2] = {{0.25f, 0.25f}, {1.5f, 1}, {-0.5f, 0}};
  for (const auto& [set, expected] : rows) {
    image.set_fill_amount(set);
    group.set_alpha(set);
    EXPECT_FLOAT_EQ(image.fill_amount(), expected) << set;
    EXPECT_FLOAT_EQ(group.alpha(), expected) << set;
  }
  NoRefs none;
  schemas(rt).of(image).field("fill_amount")->read(image, 3, none);
  schemas(rt).of(group).field("alpha")->read(group, -2, none);
  EXPECT_FLOAT_EQ(image.fill_amount(), 1);
  EXPECT_FLOAT_EQ(group.alpha(), 0);
}

// Records the toggle's state as its bindings see it.
class Settings : public Component {
 public:
  static constexpr const char* kTypeName = "Settings";
  // Must be set before the toggle first changes, because Changed reads through it.
  Ref<Toggle> toggle;
  std::vector<bool> seen;
  // Reads the toggle while its bindings are running, so seen shows whether the new state is in
  // place before they are called.
  void Changed() { seen.push_back(toggle->is_on()); }
};

class ToggleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::register_test_schemas(rt);
    // The binding below finds this operation by the text "Changed", so the two names must match.
    schemas(rt).add<Settings>().op("Changed", &Settings::Changed);
    ui(rt);
    settings = &rt.create_object("hud").add<Settings>();
    toggle = &testing::ui_object(rt, "toggle", {10, 10, 50, 50}).add<Toggle>();
    toggle->on_changed.push_back(Binding{Ref<Component>(settings), "Changed", {}});
    // The two objects refer to each other, so this link can be made only after both exist.
    settings->toggle = toggle;
  }
  void tap_screen() {
    // The point lies inside the toggle's rect, which runs from 10 to 60 both ways.
    rt.input().taps.push_back({20, 20});
    rt.run_frame();
  }
  Runtime rt;
  Settings* settings = nullptr;
  Toggle* toggle = nullptr;
};

TEST_F(ToggleTest, BindingsRunAfterEachChangeByTapOrByCode) {
  tap_screen();
  EXPECT_TRUE(toggle->is_on());
  tap_screen();
  toggle->set_is_on(true);
  // Already on, so this is no change and no binding runs. The five actions therefore leave four
  // entries: on, off, on by code, and off by the last tap.
  toggle->set_is_on(true);
  tap(*toggle);
  EXPECT_EQ(settings->seen, (std::vector<bool>{true, false, true, false}));
}

TEST_F(ToggleTest, SceneDataSetsTheStartStateWithoutRunningBindings) {
  NoRefs none;
  // Loading sets the state directly; a scene that starts with a toggle on must not act as if
  // someone had switched it.
  schemas(rt).of(*toggle).field("is_on")->read(*toggle, true, none);
  EXPECT_TRUE(toggle->is_on());
  EXPECT_TRUE(settings->seen.empty());
}

TEST_F(ToggleTest, ANonInteractableToggleIgnoresTaps) {
  toggle->interactable = false;
  tap_screen();
  EXPECT_FALSE(toggle->is_on());
  EXPECT_TRUE(settings->seen.empty());
}

TEST(UiSchemas, RectsReadAsXYWidthHeight) {
  Runtime rt;
  testing::register_test_schemas(rt);
  UiRect& r = rt.create_object("o").add<UiRect>();
  const FieldInfo& f = *schemas(rt).of(r).field("rect");
  NoRefs none;
  f.read(r, nlohmann::json::array({1, 2, 30, 40}), none);
  EXPECT_EQ(r.rect, (Rect{1, 2, 30, 40}));
  EXPECT_EQ(f.write(r), nlohmann::json::array({1.0, 2.0, 30.0, 40.0}));
  // The number in "/2" is the place of the bad element counted from 0, here the width. A negative
  // size is refused, not set to 0.
  const std::pair<nlohmann::json, const char*> bad[] = {
      {nlohmann::json::array({1, 2, 3}), "expected [x, y, width, height]"},
      {nlohmann::json::array({1, 2, "w", 4}), "/2: expected a number"},
      {nlohmann::json::array({1, 2, -3, 4}), "expected a width and height of 0 or more"},
  };
  for (const auto& [value, message] : bad) {
    try {
      f.read(r, value, none);
      ADD_FAILURE() << value;
    } catch (const SchemaError& e) {
      EXPECT_EQ(std::string(e.what()), message) << value;
    }
  }
}

}  // namespace
}  // namespace curb
