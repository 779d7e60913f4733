/*
 * Drives the UI console commands against a scene that is itself built from console lines. SetUp
 * makes a canvas whose button and toggle bindings call Probe on /Game, and the tests compare the
 * JSON replies, the refusal texts, the log and Probe's count. A tap or toggle takes effect at
 * once, while a click is only acted on by the next frame, so a test must run one before it reads
 * the result. Menu adds an immediate-mode button and a link opener where needed.
 */
#include <gtest/gtest.h>

#include "engine/device/device.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_schemas.h"
#include "tests/console/console_fixture.h"

namespace curb::console::testing {
namespace {

using nlohmann::ordered_json;

// Draws one immediate-mode button and logs when it is pressed; opens links on request.
class Menu : public Component {
 public:
  static constexpr const char* kTypeName = "Menu";
  void on_gui() override {
    if (gui_button(runtime(), Rect{10, 20, 100, 40}, "Play", 18)) runtime().log("Play pressed");
  }
  void Open(const std::string& url) { device(runtime()).open_link(url); }
};

// A menu canvas of 800 x 480: a Play button calling Probe.Bump, a sound toggle
// calling Probe.Say, a label, a slider, an image and a panel group.
class UiConsoleTest : public ConsoleTest {
 protected:
  void SetUp() override {
    // The schemas come before the scene lines, which add these components by type name.
    register_ui_schemas(schemas(rt));
    schemas(rt).add<Menu>().op("Open", &Menu::Open);
    const char* scene[] = {
        "new Game",
        "add /Game Probe",
        "new Canvas",
        "add /Canvas PanelGroup",
        "new Play /Canvas",
        "add /Canvas/Play UiRect {\"rect\": [300, 200, 200, 80]}",
        "add /Canvas/Play Button {\"on_tap\": [{\"target\": \"/Game:Probe\", \"call\": \"Bump\"}]}",
        "new Sound /Canvas",
        "add /Canvas/Sound UiRect {\"rect\": [0, 0, 50, 50]}",
        R"(add /Canvas/Sound Toggle {"on_changed": [{"target": "/Game:Probe", "call": "Say", "arg": "sound changed"}]})",
        "new Title /Canvas",
        "add /Canvas/Title Label {\"text\": \"Curbstone\"}",
        "new Bar /Canvas",
        "add /Canvas/Bar Slider {\"min_value\": 0, \"max_value\": 100, \"value\": 40}",
        "add /Canvas/Bar Image {\"fill_amount\": 0.25}",
    };
    // Each line builds on the ones before it, so the first failure ends the setup.
    for (const char* line : scene) ASSERT_EQ(ask(line)["ok"], true) << line << ask(line).dump();
    // The reply is dropped; tests below compare the log exactly and count on no setup lines being
    // left in it.
    ok("log");
  }
  int bumps() { return ok("get /Game:Probe count")["value"].get<int>(); }
};

TEST_F(UiConsoleTest, TapRunsTheButtonsBindingsAndRefusesWhatAPointerCouldNotReach) {
  ok("tap /Canvas/Play");
  // A target may name the object or the component on it; each tap runs the binding once, giving 2.
  ok("tap /Canvas/Play:Button");
  EXPECT_EQ(bumps(), 2);

  ok("set /Canvas:PanelGroup interactable false");
  EXPECT_EQ(fail("tap /Canvas/Play"), "Button on /Canvas/Play is not interactable");
  // Each obstacle is undone before the next, so that every refusal has a single cause.
  ok("set /Canvas:PanelGroup interactable true");
  ok("hide /Canvas");
  EXPECT_EQ(fail("tap /Canvas/Play"), "Button on /Canvas/Play is hidden");
  ok("show /Canvas");
  // A panel drawn over the button takes the pointer.
  ok("new Dialog /Canvas");
  // The rect fills the 800 x 480 canvas, so it covers Play wherever that stands.
  ok("add /Canvas/Dialog UiRect {\"rect\": [0, 0, 800, 480]}");
  ok("add /Canvas/Dialog PanelGroup {\"blocks\": true}");
  EXPECT_EQ(fail("tap /Canvas/Play"), "Button on /Canvas/Play is covered by /Canvas/Dialog");
  EXPECT_EQ(fail("tap /Canvas/Title"), "/Canvas/Title has no button or toggle");
  EXPECT_EQ(bumps(), 2);
}

TEST_F(UiConsoleTest, ToggleSetsTheStateAsATapWould) {
  ok("toggle /Canvas/Sound on");
  EXPECT_EQ(ok("get /Canvas/Sound")["on"], true);
  ok("toggle /Canvas/Sound on");  // already on: no change, no bindings
  ok("toggle /Canvas/Sound off");
  // Three commands but two lines: off to on, then on to off.
  EXPECT_EQ(ok("log")["lines"], ordered_json::array({"sound changed", "sound changed"}));

  ok("set /Canvas/Sound:Toggle interactable false");
  // The toggle is already off, yet this is refused: being interactable is checked even when
  // nothing would change.
  EXPECT_EQ(fail("toggle /Canvas/Sound off"), "/Canvas/Sound is not interactable");
  // Still not interactable here, so the state word is checked first.
  EXPECT_EQ(fail("toggle /Canvas/Sound maybe"),
            "a toggle is on or off, not \"maybe\" (usage: toggle <target> on|off)");
  EXPECT_EQ(fail("toggle /Canvas/Play on"), "/Canvas/Play has no Toggle");
}

TEST_F(UiConsoleTest, ClickReachesRetainedAndImmediateButtonsOnTheNextFrame) {
  ok("new Hud");
  ok("add /Hud Menu");
  ok("frames 1");
  EXPECT_EQ(ok("gui"), ordered_json::parse(R"({"buttons": [
    {"label": "Play", "x": 10, "y": 20, "w": 100, "h": 40, "font_size": 18}]})"));

  ok("click 400 240");  // the retained Play button's centre
  EXPECT_EQ(bumps(), 0);
  ok("frames 1");
  EXPECT_EQ(bumps(), 1);

  // (15, 25) also lies in Sound's 50 x 50 rect; a log without "sound changed" shows the toggle did
  // not get the click.
  ok("click 15 25");  // the immediate-mode button, over the retained widgets
  ok("frames 1");
  EXPECT_EQ(ok("log")["lines"], ordered_json::array({"Play pressed"}));

  // On a screen twice as large the canvas scales with it.
  ok("screen 1600 960");
  // Play's centre (400, 240) doubled.
  ok("click 800 480");
  ok("frames 1");
  EXPECT_EQ(bumps(), 2);
  EXPECT_NE(fail("click 1 nan").find("Y must be a number"), std::string::npos);
  EXPECT_NE(fail("screen 0 480").find("the screen size must be from 1 to 100000"),
            std::string::npos);
}

TEST_F(UiConsoleTest, GetAnswersWhatTheWidgetsShow) {
  const auto bar = ok("get /Canvas/Bar");
  EXPECT_EQ(bar["value"], 40);
  EXPECT_EQ(bar["min"], 0);
  EXPECT_EQ(bar["max"], 100);
  // The fill comes from the Image beside the Slider: one get gathers the fields of both.
  EXPECT_EQ(bar["fill"], 0.25);
  EXPECT_EQ(ok("get /Canvas/Title")["text"], "Curbstone");
  const auto canvas = ok("get /Canvas");
  EXPECT_EQ(canvas["opacity"], 1);
  EXPECT_EQ(canvas["interactable"], true);
  ok("set /Canvas:PanelGroup interactable false");
  const auto play = ok("get /Canvas/Play");
  EXPECT_EQ(play["interactable"], false);  // as a tap finds it, under its panel
  EXPECT_FALSE(play.contains("on"));
  EXPECT_FALSE(ok("get /Game").contains("interactable"));  // no widget, no widget fields
}

TEST_F(UiConsoleTest, LinksAnswerWhatWasOpenedSinceTheLastCall) {
  ok("new Hud");
  ok("add /Hud Menu");
  ok("call /Hud:Menu Open https://example.com/store");
  // The call itself succeeds, as Open returns nothing; the refusal shows only in the links.
  ok("call /Hud:Menu Open \"file:///etc/passwd\"");  // refused by the device
  EXPECT_EQ(ok("links"), (ordered_json{{"links", {"https://example.com/store"}}}));
  EXPECT_EQ(ok("links")["links"], ordered_json::array());
}

}  // namespace
}  // namespace curb::console::testing
