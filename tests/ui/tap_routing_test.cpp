/*
 * Checks the way of a tap from the input queue to a widget's bindings. run_frame takes the queued
 * screen points, finds the topmost shown widget under each and runs its on_tap, which leaves the
 * widget's name in the Recorder; a tap made by hand with tap() must obey the same rules or throw a
 * Fault that says why. The rest covers placement: Canvas::fit and to_screen scale and anchor a
 * single rect, and widget_rect also takes the parent's placement into account, so drawing
 * positions and tap positions agree.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/device/device.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widget_rect.h"
#include "ui_fixture.h"

namespace curb {
namespace {

using testing::Recorder;

// Canvas
//   Back   [100,100 200x100]  overlapped by Front, drawn after it
//   Front  [150,120 200x100]
//   Dialog [400,200 300x200] panel group
//     Ok   [450,250 100x50]
//   Under  [600,380 100x50]
//   Overlay [580,360 200x100] panel group, drawn over Under
struct Menu {
  // Schemas are registered first, because the bindings find the Recorder's operation by name.
  // Creation order matters as well: later siblings lie on top, so Front must follow Back and
  // Overlay must follow Under.
  explicit Menu(Runtime& rt) {
    testing::register_test_schemas(rt);
    ui(rt);
    recorder = &rt.create_object("rec").add<Recorder>();
    canvas = &rt.create_object("Canvas");
    back = &testing::hit_button(rt, *recorder, "back", {100, 100, 200, 100}, canvas);
    front = &testing::hit_button(rt, *recorder, "front", {150, 120, 200, 100}, canvas);
    SceneObject& d = testing::ui_object(rt, "Dialog", {400, 200, 300, 200}, canvas);
    dialog = &d.add<PanelGroup>();
    ok = &testing::hit_button(rt, *recorder, "ok", {450, 250, 100, 50}, &d);
    under = &testing::hit_button(rt, *recorder, "under", {600, 380, 100, 50}, canvas);
    overlay = &testing::ui_object(rt, "Overlay", {580, 360, 200, 100}, canvas).add<PanelGroup>();
  }
  Recorder* recorder;
  SceneObject* canvas;
  Button* back;
  Button* front;
  PanelGroup* dialog;
  Button* ok;
  Button* under;
  PanelGroup* overlay;
};

// Points for the layout above. kOverlap is inside both Back and Front; kBackOnly is left of
// Front's 150 and above its 120. kUnder is inside Under and Overlay, and also inside Dialog, which
// is created before Under and so lies beneath it.
const glm::vec2 kOverlap{200, 150};
const glm::vec2 kBackOnly{110, 110};
const glm::vec2 kOk{460, 260};
const glm::vec2 kUnder{610, 390};

TEST(TapRouting, TapReachesTheTopmostShownInteractableWidget) {
  struct Row {
    const char* what;
    std::function<void(Menu&)> change;
    glm::vec2 at;
    std::vector<std::string> expected;
  };
  const auto same = [](Menu&) {};
  // Rects take in their left and top edges but not their right and bottom ones. The edge points
  // keep clear of Front: (300, 110) is above its top at 120, and (120, 200) is left of its 150, so
  // only Back's own edge decides.
  const std::vector<Row> rows = {
      {"the later sibling lies on top", same, kOverlap, {"front"}},
      {"only the lower one under the point", same, kBackOnly, {"back"}},
      {"a tap on no widget", same, {10, 10}, {}},
      {"the left and top edges are inside", same, {100, 100}, {"back"}},
      {"the right edge is outside", same, {300, 110}, {}},
      {"the bottom edge is outside", same, {120, 200}, {}},
      {"a hidden button takes none; the one below does",
       [](Menu& m) { m.front->object().set_active(false); },
       kOverlap,
       {"back"}},
      {"a disabled button takes none; the one below does",
       [](Menu& m) { m.front->set_enabled(false); },
       kOverlap,
       {"back"}},
      {"a hidden parent hides its buttons",
       [](Menu& m) { m.canvas->set_active(false); },
       kBackOnly,
       {}},
      {"a button that is not interactable still shields the one below",
       [](Menu& m) { m.front->interactable = false; },
       kOverlap,
       {}},
      {"a child button inside a panel group", same, kOk, {"ok"}},
      {"a panel group that is not interactable stops its buttons",
       [](Menu& m) { m.dialog->interactable = false; },
       kOk,
       {}},
      {"a disabled panel group has no say",
       [](Menu& m) {
         m.dialog->interactable = false;
         // With the group disabled its interactable flag no longer counts, so ok takes the tap
         // although the flag is false.
         m.dialog->set_enabled(false);
       },
       kOk,
       {"ok"}},
      {"a panel that does not block lets taps through", same, kUnder, {"under"}},
      {"a blocking panel shields what is drawn behind it",
       [](Menu& m) { m.overlay->blocks = true; },
       kUnder,
       {}},
      {"a hidden blocking panel shields nothing",
       [](Menu& m) {
         m.overlay->blocks = true;
         m.overlay->object().set_active(false);
       },
       kUnder,
       {"under"}},
      {"a blocking panel does not shield its own buttons",
       [](Menu& m) { m.dialog->blocks = true; },
       kOk,
       {"ok"}},
  };
  for (const Row& row : rows) {
    Runtime rt;
    Menu m(rt);
    row.change(m);
    rt.input().taps.push_back(row.at);
    rt.run_frame();
    EXPECT_EQ(m.recorder->calls, row.expected) << row.what;
    // The queue is emptied even when the tap hit nothing or was shielded.
    EXPECT_TRUE(rt.input().taps.empty()) << row.what;
  }
}

TEST(TapRouting, EachTapOfAFrameIsHandledOnce) {
  Runtime rt;
  Menu m(rt);
  rt.input().taps = {kBackOnly, kOverlap, kBackOnly};
  rt.run_frame();
  // A second frame with no new taps: a tap left in the queue would show up as an extra call. The
  // calls also keep the order of the queue.
  rt.run_frame();
  EXPECT_EQ(m.recorder->calls, (std::vector<std::string>{"back", "front", "back"}));
}

TEST(TapRouting, TapsMapFromScreenPixelsToTheCanvas) {
  struct Row {
    const char* what;
    glm::ivec2 screen;
    glm::vec2 back_only;  // where kBackOnly lands on this screen
    glm::vec2 raw_miss;   // a point that hits Back only if the scaling were ignored
  };
  // The scale is the smaller of width / 800 and height / 480. For 2400 x 1080 these are 3 and
  // 2.25, so 110 becomes 247.5. For 1280 x 480 the scale is 1 with 480 pixels of width left over;
  // a centred canvas would shift Back by 240, and 350 is 110 + 240, so that row's miss catches
  // centring.
  const Row rows[] = {
      {"twice the reference size", {1600, 960}, {220, 220}, {110, 110}},
      {"wider: scaled by height, Back keeps to the left edge (not centred between bars)",
       {1280, 480},
       {110, 110},
       {350, 110}},
      {"a phone: 2400 x 1080, scale 2.25", {2400, 1080}, {247.5f, 247.5f}, {110, 110}},
  };
  for (const Row& row : rows) {
    Runtime rt;
    Menu m(rt);
    device(rt).set_screen_size(row.screen.x, row.screen.y);
    // The miss must come first: the recorder is not cleared between the two taps, so its list can
    // be checked for emptiness only before the hit.
    rt.input().taps.push_back(row.raw_miss);
    rt.run_frame();
    EXPECT_TRUE(m.recorder->calls.empty()) << row.what;
    rt.input().taps.push_back(row.back_only);
    rt.run_frame();
    EXPECT_EQ(m.recorder->calls, std::vector<std::string>{"back"}) << row.what;
  }
}

TEST(TapRouting, TheCanvasScalesByTheSmallerRatioAndAnchorsTheRoomLeftOver) {
  struct Row {
    const char* what;
    glm::ivec2 screen;
    Rect canvas;
    Rect expected;
  };
  // At 1280 x 720 the scale is 1.5 and the canvas takes 1200 pixels of width, leaving 80. A rect
  // near the left gets none of the 80, one near the right gets all of it and a centred one half:
  // 300 * 1.5 + 40 = 490. Height works alike: at 800 x 600 the scale is 1 with 120 left over, so a
  // bottom button goes from 400 to 520. A rect that spans the canvas is stretched over the
  // leftover room instead of being shifted.
  const Row rows[] = {
      {"the reference size changes nothing", {800, 480}, {100, 50, 200, 100}, {100, 50, 200, 100}},
      {"a top-left button keeps its distance from the left edge",
       {1280, 720},
       {10, 10, 60, 40},
       {15, 15, 90, 60}},
      {"a top-right button from the right edge",
       {1280, 720},
       {730, 10, 60, 40},
       {1280 - 70 * 1.5f, 15, 90, 60}},
      {"a middle one stays centred", {1280, 720}, {300, 200, 200, 80}, {490, 300, 300, 120}},
      {"a full-canvas panel covers the whole screen",
       {1280, 720},
       {0, 0, 800, 480},
       {0, 0, 1280, 720}},
      {"a full-width bar stretches across, keeping to the top",
       {2560, 1080},
       {0, 0, 800, 60},
       {0, 0, 2560, 60 * 2.25f}},
      {"on a taller screen a bottom button keeps to the bottom",
       {800, 600},
       {670, 400, 100, 70},
       {670, 600 - 80, 100, 70}},
      {"one reaching past the canvas is moved back onto it",
       {800, 480},
       {560, 460, 100, 70},
       {560, 410, 100, 70}},
      {"one bigger than the canvas is cut to it", {800, 480}, {-50, 0, 900, 100}, {0, 0, 800, 100}},
  };
  for (const Row& row : rows) {
    const Canvas c = Canvas::fit(row.screen);
    const Rect got = c.to_screen(row.canvas);
    EXPECT_FLOAT_EQ(got.x, row.expected.x) << row.what;
    EXPECT_FLOAT_EQ(got.y, row.expected.y) << row.what;
    EXPECT_FLOAT_EQ(got.w, row.expected.w) << row.what;
    EXPECT_FLOAT_EQ(got.h, row.expected.h) << row.what;
  }
}

TEST(TapRouting, ADialogsButtonsMoveWithTheirDialogAndATapFollowsThem) {
  // A centred dialog whose OK button sits low in it: by itself the button
  // would keep to the bottom edge and leave its dialog on a tall screen.
  Runtime rt;
  testing::register_test_schemas(rt);
  // The scale is 1, since 800 / 800 is smaller than 800 / 480, which leaves 320 pixels of height.
  // The dialog has 100 free above and below, so it is centred and moves down by half of that, from
  // 100 to 260.
  device(rt).set_screen_size(800, 800);
  SceneObject& dialog = rt.create_object("Dialog");
  dialog.add<UiRect>().rect = {200, 100, 400, 280};
  SceneObject& ok = rt.create_object("Ok", &dialog);
  ok.add<UiRect>().rect = {350, 320, 100, 40};
  Recorder& rec = rt.create_object("rec").add<Recorder>();
  Button& button = ok.add<Button>();
  button.on_tap.push_back(Binding{Ref<Component>(&rec), "Hit", std::string("ok")});
  const Canvas c = ui(rt).canvas();
  EXPECT_EQ(widget_rect(dialog, c), (Rect{200, 260, 400, 280}));
  // The button takes its dialog's shift of 160, from 320 to 480. Anchored to the bottom edge by
  // itself it would move by the full 320 to 640, below the dialog's end at 540.
  const Rect placed = widget_rect(ok, c);
  EXPECT_EQ(placed, (Rect{350, 480, 100, 40})) << "the dialog's shift, not the bottom edge's";
  // The tap is aimed at the placed rect, so it arrives only if routing uses the same placement as
  // widget_rect.
  rt.input().taps.push_back(placed.centre());
  rt.run_frame();
  EXPECT_EQ(rec.calls, std::vector<std::string>{"ok"});
}

TEST(TapRouting, AFullScreenPanelsColumnOfButtonsMovesAsOneBlock) {
  // A pause menu: a title and three buttons down the middle of a panel that
  // covers the canvas. By itself the lowest button would keep to the bottom
  // edge and open a gap in the column on a tall screen.
  Runtime rt;
  // The scale is 1 again, with 120 pixels of height left over.
  device(rt).set_screen_size(800, 600);
  SceneObject& menu = rt.create_object("Pause Menu");
  menu.add<UiRect>().rect = {0, 0, 800, 480};
  const Rect column[] = {
      {300, 80, 200, 60}, {300, 170, 200, 60}, {300, 250, 200, 60}, {300, 330, 200, 60}};
  std::vector<SceneObject*> widgets;
  for (const Rect& r : column) {
    widgets.push_back(&rt.create_object("Widget", &menu));
    widgets.back()->add<UiRect>().rect = r;
  }
  const Canvas c = ui(rt).canvas();
  // The panel spans the canvas and is stretched, so it has no shift of its own to hand down to its
  // children.
  EXPECT_EQ(widget_rect(menu, c), (Rect{0, 0, 800, 600}));
  // The block spans 80 to 390 on the canvas, centred: 60 down on 600 pixels.
  for (std::size_t i = 0; i < widgets.size(); ++i) {
    // Each widget moves by the same 60, half the leftover height, so the gaps in the column stay
    // as they were; the last one goes from 330 to 390.
    EXPECT_EQ(widget_rect(*widgets[i], c), (Rect{300, column[i].y + 60, 200, 60})) << i;
  }
}

TEST(TapRouting, AFaultInOneBindingLeavesTheOthersRunning) {
  Runtime rt;
  Menu m(rt);
  // The broken binding goes in ahead of the working one, so Hit runs only if the fault does not
  // end the loop over the bindings.
  m.back->on_tap.insert(m.back->on_tap.begin(), Binding{Ref<Component>(m.recorder), "Nope", {}});
  rt.input().taps.push_back(kBackOnly);
  rt.run_frame();
  EXPECT_EQ(m.recorder->calls, std::vector<std::string>{"back"});
  // The whole log is compared, so the fault must be logged exactly once, naming the target
  // component and its path.
  EXPECT_EQ(rt.error_log().lines(),
            std::vector<std::string>{"[Recorder on /rec] tap: Recorder has no operation Nope"});
}

TEST(TapRouting, TapByHandActsAsAPointerWouldOrSaysWhyNot) {
  struct Row {
    const char* what;
    std::function<void(Menu&)> change;
    std::function<Button*(Menu&)> target;
    const char* error;  // nullptr: the tap goes through
  };
  const auto back = [](Menu& m) { return m.back; };
  const auto front = [](Menu& m) { return m.front; };
  const auto under = [](Menu& m) { return m.under; };
  const auto ok = [](Menu& m) { return m.ok; };
  // Cover is judged at the target's centre. Back's is (200, 150), inside Front, so Back is covered
  // with no change made; Under's is (650, 405), inside Overlay, which covers it only once it
  // blocks. A disabled button gets the same message as a hidden one.
  const std::vector<Row> rows = {
      {"a shown, uncovered button", [](Menu&) {}, front, nullptr},
      {"hidden", [](Menu& m) { m.front->object().set_active(false); }, front,
       "Button on /Canvas/front is hidden"},
      {"disabled", [](Menu& m) { m.front->set_enabled(false); }, front,
       "Button on /Canvas/front is hidden"},
      {"not interactable", [](Menu& m) { m.front->interactable = false; }, front,
       "Button on /Canvas/front is not interactable"},
      {"under a panel group that is not interactable",
       [](Menu& m) { m.dialog->interactable = false; }, ok,
       "Button on /Canvas/Dialog/ok is not interactable"},
      {"covered at its centre by a blocking panel", [](Menu& m) { m.overlay->blocks = true; },
       under, "Button on /Canvas/under is covered by /Canvas/Overlay"},
      {"covered at its centre by another button", [](Menu&) {}, back,
       "Button on /Canvas/back is covered by /Canvas/front"},
      {"the covering button moved away", [](Menu& m) { m.front->object().set_active(false); }, back,
       nullptr},
  };
  for (const Row& row : rows) {
    Runtime rt;
    Menu m(rt);
    row.change(m);
    Button* target = row.target(m);
    if (!row.error) {
      tap(*target);
      // No frame has run, so tap() must have called the bindings before returning. Menu binds each
      // button with its own object name, which is therefore the expected call.
      EXPECT_EQ(m.recorder->calls, std::vector<std::string>{target->object().name()}) << row.what;
      continue;
    }
    try {
      tap(*target);
      ADD_FAILURE() << row.what << ": tapped";
    } catch (const Fault& e) {
      EXPECT_EQ(std::string(e.what()), row.error) << row.what;
    }
    // A refused tap must leave no trace: the bindings may not run before the fault is thrown.
    EXPECT_TRUE(m.recorder->calls.empty()) << row.what;
  }
}

}  // namespace
}  // namespace curb
