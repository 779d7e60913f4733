/*
 * Draws small scenes in a real offscreen window and checks single pixels, pixel counts or the
 * state of the game after a frame. Most tests follow one path: objects go into the fixture's rt,
 * frame() updates, draws and reads the picture back, and the picture is sampled at places given in
 * canvas units and turned into pixels by on_screen(). Input tests push SDL events first, and the
 * next frame() takes them in. State carries over from frame to frame within a test, so the order
 * of changes matters.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "engine/device/device.h"
#include "engine/physics/mesh.h"
#include "engine/physics/mesh_builders.h"
#include "engine/ui/button.h"
#include "engine/ui/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui.h"
#include "render_fixture.h"

namespace curb {
namespace {

using testing::kHeight;
using testing::kWidth;
using testing::near_colour;
using testing::Recorder;
using testing::WindowTest;

const glm::u8vec4 kRed{255, 0, 0, 255};
const glm::ivec2 kCentre{kWidth / 2, kHeight / 2};

// The 800 × 480 canvas on 1280 × 720 is scaled by 1.5; a widget in the middle
// of it stays centred, with 40 pixels to spare either side.
glm::ivec2 on_screen(glm::vec2 canvas) {
  // The scale is the smaller of 1280 / 800 = 1.6 and 720 / 480 = 1.5. So {400, 240} lands on {640,
  // 360}, the window's centre, and fractions are cut off by the conversion to ivec2.
  return glm::ivec2(glm::vec2(40, 0) + canvas * 1.5f);
}

// The rect is left, top, width and height in canvas units. The colour is opaque pure red, so tests
// can compare with kRed exactly where nothing lies over it.
Image& red_image(Runtime& rt, Rect rect, SceneObject* parent = nullptr) {
  Image& image = testing::ui_object(rt, "Red", rect, parent).add<Image>();
  image.color = {1, 0, 0, 1};
  return image;
}

TEST_F(WindowTest, AFullCanvasImageCoversTheWholeWindowAndACentredOneOnlyItsShare) {
  Image& full = red_image(rt, {0, 0, 800, 480});
  const Pixels shot = frame();
  EXPECT_EQ(shot.width, kWidth);
  EXPECT_EQ(shot.height, kHeight);
  // The points near the left and right borders lie outside pixels 40 to 1240, where the scaled
  // canvas ends, so they are red only if a full-canvas image is stretched into the side strips.
  for (const glm::ivec2 at : {kCentre, glm::ivec2(1, 1), glm::ivec2(kWidth - 2, kHeight - 2),
                              glm::ivec2(1, kCentre.y), glm::ivec2(kWidth - 2, kCentre.y)}) {
    EXPECT_EQ(shot.at(at.x, at.y), kRed) << "no strip beside the canvas at " << at.x << "," << at.y;
  }
  full.object().set_active(false);
  // This one runs from 100 to 700 on the canvas, pixels 190 to 1090. The samples fall two canvas
  // units, three pixels, to either side of those edges.
  red_image(rt, {100, 0, 600, 480});
  const Pixels centred = frame();
  EXPECT_EQ(centred.at(on_screen({102, 240}).x, kCentre.y), kRed);
  EXPECT_NE(centred.at(on_screen({98, 240}).x, kCentre.y), kRed);
  EXPECT_NE(centred.at(on_screen({702, 240}).x, kCentre.y), kRed);
}

TEST_F(WindowTest, AnImageDrawsItsFilledShareFromTheLeft) {
  Image& image = red_image(rt, {0, 0, 800, 480});
  // Half of 800 puts the end of the fill at 400, with the samples 100 canvas units to each side of
  // it.
  image.set_fill_amount(0.5f);
  const Pixels shot = frame();
  EXPECT_EQ(shot.at(on_screen({300, 240}).x, kCentre.y), kRed);
  EXPECT_NE(shot.at(on_screen({500, 240}).x, kCentre.y), kRed);
}

TEST_F(WindowTest, PanelOpacityBlendsItsWidgetsOverTheScene) {
  // Taken before there is any widget, as the colour the panel must let through.
  const glm::u8vec4 scene = frame().at(kCentre.x, kCentre.y);
  SceneObject& panel = testing::ui_object(rt, "Panel", {0, 0, 800, 480});
  PanelGroup& group = panel.add<PanelGroup>();
  // The image is a child of the panel, and its own colour stays opaque, so the fading can come
  // only from the group.
  red_image(rt, {0, 0, 800, 480}, &panel);
  struct Row {
    const char* what;
    float alpha;
    glm::u8vec4 expected;
  };
  // Integer division drops a half, which the tolerance of near_colour() absorbs.
  const auto half = [&](int red, int other) {
    return static_cast<std::uint8_t>((red + other) / 2);
  };
  const Row rows[] = {
      {"opaque", 1, kRed},
      {"invisible", 0, scene},
      {"half", 0.5f, {half(255, scene.r), half(0, scene.g), half(0, scene.b), 255}},
  };
  for (const Row& row : rows) {
    group.set_alpha(row.alpha);
    const glm::u8vec4 got = frame().at(kCentre.x, kCentre.y);
    EXPECT_TRUE(near_colour(got, row.expected))
        << row.what << ": " << ::testing::PrintToString(got);
  }
}

TEST_F(WindowTest, ASliderFillsItsBarUpToItsValue) {
  Slider& bar = testing::ui_object(rt, "Health", {100, 200, 600, 80}).add<Slider>();
  bar.set_min_value(50);
  bar.set_max_value(150);
  // (75 - 50) / (150 - 50) = 0.25 of a bar 600 wide from 100, so the fill ends at 250 on the
  // canvas, between the samples at 200 and 500. A minimum that was ignored would put it at 400.
  bar.set_value(75);  // a quarter of the range
  const Pixels shot = frame();
  const glm::u8vec4 filled = shot.at(on_screen({200, 240}).x, kCentre.y);
  const glm::u8vec4 empty = shot.at(on_screen({500, 240}).x, kCentre.y);
  EXPECT_GT(filled.g, filled.r + 60) << "the green fill: " << ::testing::PrintToString(filled);
  EXPECT_LT(std::max({empty.r, empty.g, empty.b}), 60) << "the dark track";
}

// Counts nearly white pixels, with from inside the area and to just outside it, so neighbouring
// areas share no pixel. Blended edges of letters fall under the limit and are not counted. The
// area must lie within the picture.
int bright_pixels(const Pixels& shot, glm::ivec2 from, glm::ivec2 to) {
  int count = 0;
  for (int y = from.y; y < to.y; ++y) {
    for (int x = from.x; x < to.x; ++x) {
      const glm::u8vec4 c = shot.at(x, y);
      if (c.r > 220 && c.g > 220 && c.b > 220) ++count;
    }
  }
  return count;
}

TEST_F(WindowTest, ALabelWritesItsTextInsideItsRectScaledWithTheCanvas) {
  SceneObject& backing = testing::ui_object(rt, "Backing", {0, 0, 800, 480});
  // Dark blue behind the text keeps anything bright in the scene out of the counts.
  backing.add<Image>().color = {0, 0, 0.5f, 1};
  Label& label = testing::ui_object(rt, "Title", {100, 140, 600, 200}).add<Label>();
  label.text = "COMPLETE";
  const glm::ivec2 from = on_screen({100, 140});
  const glm::ivec2 to = on_screen({700, 340});
  const Pixels shot = frame();
  const int inside = bright_pixels(shot, from, to);
  EXPECT_GT(inside, 100);
  EXPECT_EQ(bright_pixels(shot, {0, 0}, {kWidth, from.y}), 0) << "above it";
  EXPECT_EQ(bright_pixels(shot, {0, to.y}, {kWidth, kHeight}), 0) << "below it";
  EXPECT_EQ(bright_pixels(shot, {0, from.y}, {from.x, to.y}), 0) << "left of it";

  label.font_size *= 2;
  // The limit is three times and not four, because edge pixels are not counted and do not grow in
  // step with the area.
  EXPECT_GT(bright_pixels(frame(), from, to), inside * 3)
      << "a font twice the size covers about four times the area";
}

// A switch the size of the route HUD's: a square at its left end, and its word beside it with
// room between (in the middle of the canvas, where on_screen holds).
TEST_F(WindowTest, AToggleWritesItsLabelRightOfItsSquareWithRoomBetween) {
  SceneObject& settings = testing::ui_object(rt, "Settings", {335, 225, 130, 30});
  settings.add<Label>().text = "CONTROLS";
  settings.get<Label>()->font_size = 16;
  settings.add<Toggle>().set_is_on(true);
  // from is {542, 337} and to is {737, 382}, 45 pixels high, so the square ends at 542 + 36 = 578.
  // The word must leave the strip from 580 up to 588 dark.
  const glm::ivec2 from = on_screen({335, 225});
  const glm::ivec2 to = on_screen({465, 255});
  // The square is 0.6 of the height, inset by 0.2 of it: it ends 0.8 heights in.
  const int square_end = from.x + (to.y - from.y) * 4 / 5;
  const Pixels shot = frame();
  EXPECT_GT(bright_pixels(shot, {square_end + 4, from.y}, to), 100) << "the word is written";
  EXPECT_EQ(bright_pixels(shot, {square_end + 2, from.y + 2}, {square_end + 10, to.y - 2}), 0)
      << "nothing of the word touches the square";
}

// Counts clicks on an immediate-mode button, which has no object of its own: it is there only
// while on_gui() asks for it in each pass, and the same call reports the click. Its rect is in
// window pixels, not canvas units, so tests aim at it without on_screen().
class GuiPauseButton : public Component {
 public:
  static constexpr const char* kTypeName = "GuiPauseButton";
  int pressed = 0;
  void on_gui() override {
    if (gui_button(runtime(), Rect{1100, 20, 160, 60}, "Pause", 24)) ++pressed;
  }
};

TEST_F(WindowTest, GuiButtonsAndTheToastLieOverTheWidgets) {
  red_image(rt, {0, 0, 800, 480});
  rt.create_object("Hud").add<GuiPauseButton>();
  device(rt).show_toast("Saved");
  frame();  // the gui pass of the first frame is what the second one draws
  const Pixels shot = frame();
  // Four pixels in from the button's left edge at 1100, halfway down its height.
  EXPECT_NE(shot.at(1104, 50), kRed) << "the gui button's body, off its label";
  EXPECT_NE(shot.at(kCentre.x, on_screen({0, 440}).y), kRed) << "the toast, low in the middle";
  EXPECT_EQ(shot.at(kCentre.x, kCentre.y), kRed);

  const Pixels later = [&] {
    // The toast goes once its real seconds are up.
    rt.manual_clock()->set_frame_seconds(Device::kLongToastSeconds);
    // This frame takes the clock past the toast's time, and the picture is taken from the next
    // one, by the same one-frame delay as above.
    frame();
    return frame();
  }();
  EXPECT_EQ(later.at(kCentre.x, on_screen({0, 440}).y), kRed);
}

// Pushes only the press, with no release, at a place in window pixels; the tests expect the press
// alone to count as a click. The event waits in SDL's queue until the next frame. A failed ASSERT
// here leaves this helper but not the test that called it.
void push_click(glm::ivec2 at, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = button;
  e.button.x = at.x;
  e.button.y = at.y;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

TEST_F(WindowTest, AClickInTheWindowTapsWhatIsUnderIt) {
  Recorder& rec = rt.create_object("rec").add<Recorder>();
  Button& ok = testing::ui_object(rt, "Ok", {300, 200, 200, 80}).add<Button>();
  ok.on_tap.push_back(Binding{Ref<Component>(&rec), "Hit", std::string("ok")});
  GuiPauseButton& pause = rt.create_object("Hud").add<GuiPauseButton>();
  frame();

  // Three clicks go into one frame, and only the first is both a left click and inside the button:
  // {10, 10} is far outside its rect of 300 to 500 by 200 to 280.
  push_click(on_screen({400, 240}));
  push_click(on_screen({400, 240}), SDL_BUTTON_RIGHT);
  push_click(on_screen({10, 10}));
  frame();
  EXPECT_EQ(rec.calls, std::vector<std::string>{"ok"}) << "one left click on the button";

  // The middle of the gui button, 1100 + 160 / 2 by 20 + 60 / 2.
  push_click({1180, 50});
  frame();
  EXPECT_EQ(pause.pressed, 1) << "an immediate-mode button takes its click too";
  EXPECT_EQ(rec.calls.size(), 1u);
}

TEST_F(WindowTest, KeysReachTheGameAndTheScreenSizeReachesTheDevice) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  // SDL copies an event as it is pushed, so the same variable can be changed and sent again.
  // Neither key is released, so both are still held when the frame is checked.
  e.key.keysym.scancode = SDL_SCANCODE_UP;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  frame();
  EXPECT_TRUE(device(rt).back_held());
  EXPECT_EQ(rt.input().axis("Vertical"), 1);
  EXPECT_EQ(device(rt).screen_size(), glm::ivec2(kWidth, kHeight));
}

TEST_F(WindowTest, F11SwitchesToFullScreenAndBack) {
  // The first pass expects the switch to full screen and the second, starting from there, the
  // switch back.
  for (const bool full : {true, false}) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_F11;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    // The release goes in with the press, so the second pass is a new press and not a key still
    // held.
    e.type = SDL_KEYUP;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    frame();
    EXPECT_EQ(window->full_screen(), full);
    // front() is reached only when the check fails, and then there is at least one line to print.
    EXPECT_TRUE(rt.error_log().lines().empty()) << rt.error_log().lines().front();
  }
}

TEST_F(WindowTest, QuittingEndsTheLoopAfterThatFrame) {
  // update() doubles as the loop's condition: true before quit() is called, false from the update
  // that follows it.
  EXPECT_TRUE(window->update());
  device(rt).quit();
  EXPECT_FALSE(window->update());
}

// A camera one metre up at z = -5 and a box of `colour` ahead of it at the
// origin; a second camera looks straight up into the sky.
struct BoxScene {
  // The order of creation matters: the camera ahead is made before the one looking up, and the
  // test below relies on it being first.
  explicit BoxScene(Runtime& rt) {
    box = &rt.create_object("Crate");
    box->set_position({0, 1, 0});
    box->add<Mesh>();
    ahead = &rt.create_object("Ahead").add<Camera>();
    ahead->object().set_position({0, 1, -5});
    up = &rt.create_object("Up").add<Camera>();
    up->object().set_position({0, 1, -5});
    // The view runs along y, so the up direction has to be another axis; y itself would be
    // parallel to the view and leave its roll undefined.
    up->object().look_at({0, 100, -5}, {0, 0, 1});
  }
  // The Runtime owns all three, so a BoxScene is of use only while its Runtime and these objects
  // live.
  SceneObject* box;
  Camera* ahead;
  Camera* up;
};

TEST_F(WindowTest, TheSceneIsSeenThroughTheFirstShownCamera) {
  BoxScene scene(rt);
  // The sky's colour goes only into the failure messages. The camera ahead is hidden for this one
  // frame and must be shown again before the rows run.
  const glm::u8vec4 sky = [&] {
    scene.ahead->object().set_active(false);
    return frame().at(kCentre.x, kCentre.y);
  }();
  scene.ahead->object().set_active(true);
  struct Row {
    const char* what;
    std::function<void()> change;
    bool box_seen;
  };
  const Row rows[] = {
      {"the camera ahead comes first", [] {}, true},
      {"hiding it switches to the one looking up", [&] { scene.ahead->object().set_active(false); },
       false},
      {"showing it again switches back", [&] { scene.ahead->object().set_active(true); }, true},
      {"a box whose mesh is disabled is not drawn",
       [&] { scene.box->get<Mesh>()->set_enabled(false); }, false},
  };
  // Each row starts from the state the last one left. The third must show the camera again, or the
  // fourth would miss the box because of the camera and not the disabled mesh.
  for (const Row& row : rows) {
    row.change();
    const glm::u8vec4 got = frame().at(kCentre.x, kCentre.y);
    // The box is lit warm-brown; the sky and the horizon fading into it are blue.
    const bool box = got.r > got.b + 30;
    EXPECT_EQ(box, row.box_seen) << row.what << ": " << ::testing::PrintToString(got) << ", sky "
                                 << ::testing::PrintToString(sky);
  }
}

// The box's lit colour is warm; the ground and the sky are grey and blue.
bool warm(glm::u8vec4 c) {
  return c.r > c.b + 30;
}

TEST_F(WindowTest, ABoxMeshCoversTheAreaOfItsSizeSeenFromAbove) {
  // Ten metres up looking straight down with a 60° view, the top of a box
  // 0.2 m high lies 9.8 m away: 360 / (9.8 tan 30°) pixels a metre.
  const float per_metre = 360 / (9.8f * std::tan(glm::radians(30.0f)));
  Camera& cam = rt.create_object("Above").add<Camera>();
  cam.object().set_position({0, 10, 0});
  // With z as the up direction, the world's x runs across the screen and its z up it, so width and
  // depth can be measured apart.
  cam.object().look_at({0, 0, 0}, {0, 0, 1});
  SceneObject& crate = rt.create_object("Crate");
  // Half the box's height, so it stands on the ground with its top at 0.2.
  crate.set_position({0, 0.1f, 0});
  Mesh& mesh = crate.add<Mesh>();
  mesh.shape = MeshShape::Box;
  struct Row {
    glm::vec3 size;
  };
  const Row rows[] = {{{4, 0.2f, 2}}, {{1, 0.2f, 3}}};
  // At about 63.6 pixels a metre the first box should cover some 254 by 127 pixels and the second
  // 64 by 191. Swapping the long side shows up a mix-up of x and z.
  for (const Row& row : rows) {
    mesh.set_data(box_mesh(row.size));
    const Pixels shot = frame();
    // Inside out to begin with, so the first warm pixel sets both corners.
    glm::ivec2 low(kWidth, kHeight), high(-1);
    int area = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (!warm(shot.at(x, y))) continue;
        ++area;
        low = glm::min(low, glm::ivec2(x, y));
        high = glm::max(high, glm::ivec2(x, y));
      }
    }
    const glm::vec2 expected = glm::vec2(row.size.x, row.size.z) * per_metre;
    // Both corners are counted in: columns 10 to 12 are three pixels, not two.
    const glm::vec2 seen = glm::vec2(high - low + 1);
    SCOPED_TRACE(::testing::Message() << "a box of " << row.size.x << " by " << row.size.z);
    EXPECT_NEAR(seen.x, expected.x, 2) << "x across the screen";
    EXPECT_NEAR(seen.y, expected.y, 2) << "z up the screen";
    // The extent alone would also fit an outline or a few scattered pixels; the count requires the
    // rectangle to be filled, to within 3%.
    EXPECT_NEAR(area, expected.x * expected.y, expected.x * expected.y * 0.03) << "a solid top";
    EXPECT_NEAR((low.x + high.x) / 2.0, kCentre.x, 2) << "centred under the camera";
  }
}

TEST_F(WindowTest, WithoutACameraADefaultViewStillShowsTheGround) {
  // No camera is ever made in this test, so the picture comes from the window's own view.
  const Pixels shot = frame();
  const glm::u8vec4 top = shot.at(kCentre.x, 5);
  const glm::u8vec4 low = shot.at(kCentre.x, kHeight - 5);
  // Grey has nearly equal red and blue, so the sky must be clearly bluer than it is red, and the
  // ground must not be.
  EXPECT_GT(top.b, top.r + 30) << "sky at the top: " << ::testing::PrintToString(top);
  EXPECT_LT(low.b, low.r + 20) << "grey ground at the bottom: " << ::testing::PrintToString(low);
}

}  // namespace
}  // namespace curb
