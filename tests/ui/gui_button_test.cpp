/*
 * Checks buttons that are drawn by calling gui_button during a component's gui pass instead of
 * being kept as objects. A tap queued on the input is consumed by the next run_frame, and the
 * gui_button call whose rect holds it returns true in that frame, which AdPanel notes with the
 * frame number. The same fixture also checks the list of buttons kept from the last pass and how
 * they cover retained Button widgets.
 */
#include <gtest/gtest.h>

#include "engine/ui/ui.h"
#include "ui_fixture.h"

namespace curb {
namespace {

using testing::Recorder;

// Draws two immediate-mode buttons every gui pass while shown and notes the
// frame of each press.
class AdPanel : public Component {
 public:
  static constexpr const char* kTypeName = "AdPanel";
  std::vector<std::pair<std::string, std::int64_t>> presses;
  void on_gui() override {
    const std::int64_t frame = runtime().time().frame();
    if (gui_button(runtime(), {100, 100, 200, 50}, "Request\nBanner", 44)) {
      presses.emplace_back("banner", frame);
    }
    if (gui_button(runtime(), {100, 200, 200, 50}, "Hide\nBanner", 44)) {
      presses.emplace_back("hide", frame);
    }
  }
};

class GuiButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::register_test_schemas(rt);
    ui(rt);
    panel = &rt.create_object("demo").add<AdPanel>();
  }
  Runtime rt;
  AdPanel* panel = nullptr;
};

TEST_F(GuiButtonTest, APressCountsOnceInTheFrameOfTheTap) {
  rt.run_frames(2);
  // Two frames have run, so the tap is handled in frame 3. The two frames after it would add more
  // presses if the tap were not used up.
  rt.input().taps.push_back({150, 120});
  rt.run_frame();
  rt.run_frames(2);
  using Press = std::pair<std::string, std::int64_t>;
  EXPECT_EQ(panel->presses, std::vector<Press>{Press("banner", 3)});
}

TEST_F(GuiButtonTest, ATapPressesOnlyTheButtonUnderIt) {
  rt.run_frame();
  // The second button spans y 200 to 250, so only the first tap hits it. The last one falls in the
  // gap between the buttons, which runs from 150 to 200.
  rt.input().taps = {{150, 220}, {10, 10}, {150, 160}};
  rt.run_frame();
  using Press = std::pair<std::string, std::int64_t>;
  EXPECT_EQ(panel->presses, std::vector<Press>{Press("hide", 2)});
}

TEST_F(GuiButtonTest, TheLastPassButtonsAreListedInDrawingOrder) {
  EXPECT_TRUE(ui(rt).gui_buttons().empty());
  rt.run_frame();
  const auto& shown = ui(rt).gui_buttons();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].label, "Request\nBanner");
  EXPECT_EQ(shown[0].rect, (Rect{100, 100, 200, 50}));
  EXPECT_EQ(shown[0].font_size, 44);
  EXPECT_EQ(shown[1].label, "Hide\nBanner");
  panel->object().set_active(false);
  // The list changes only with a new pass, so a frame has to run after the panel is hidden.
  rt.run_frame();
  EXPECT_TRUE(ui(rt).gui_buttons().empty());
}

TEST_F(GuiButtonTest, GuiButtonsLieOverRetainedWidgets) {
  Recorder& recorder = rt.create_object("rec").add<Recorder>();
  // The same rect as the panel's first button, so the tap at (150, 120) lies inside both.
  Button& under = testing::hit_button(rt, recorder, "under", {100, 100, 200, 50});
  rt.run_frame();
  rt.input().taps.push_back({150, 120});
  rt.run_frame();
  EXPECT_EQ(panel->presses.size(), 1u);
  EXPECT_TRUE(recorder.calls.empty());
  try {
    tap(under);
    ADD_FAILURE() << "tapped under a gui button";
  } catch (const Fault& e) {
    EXPECT_EQ(std::string(e.what()),
              "Button on /under is covered by gui button \"Request\nBanner\"");
  }
}

TEST_F(GuiButtonTest, OutsideTheGuiPassIsAFault) {
  // Called straight from the test body, where no on_gui is running.
  EXPECT_THROW(gui_button(rt, {0, 0, 10, 10}, "late", 12), Fault);
}

}  // namespace
}  // namespace curb
