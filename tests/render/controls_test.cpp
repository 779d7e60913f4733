/*
 * Plays a person at the window: tests queue key, gamepad, mouse and finger events, run frames, and
 * check both the game's state and the pixels drawn. Each fixture builds a small scene after the
 * base SetUp: a joystick with a walker, a car panel with a car, kick buttons, or a pause button
 * with its menu. Input goes through the on-screen controls, so a key is expected to move the
 * joystick's knob or hold a panel button just as a pointer would. Events wait until the next
 * frame(), and several queued together are handled in that one frame. Tables of input devices run
 * the same steps for each, so a round must leave its keys released for the next.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/device/device.h"
#include "engine/kits/car_axes.h"
#include "engine/kits/car_control_panel.h"
#include "engine/kits/drivable_car.h"
#include "engine/kits/joystick.h"
#include "engine/kits/on_foot_control.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui.h"
#include "engine/ui/widget_rect.h"
#include "render_fixture.h"
#include "tests/support/window_events.h"

namespace curb {
namespace {

using testing::key;
using testing::kHeight;
using testing::kWidth;
using testing::mouse;
using testing::pad_axis;
using testing::pad_button;
using testing::push;
using testing::WindowTest;

// The far end of the kick buttons: which kicks were thrown.
class Fighter : public Component {
 public:
  static constexpr const char* kTypeName = "Fighter";
  // Kicks are added in the order thrown and not cleared during a test, so each expected list
  // includes the earlier kicks.
  std::vector<int> kicks;
  void Kick1FightBtn() { kicks.push_back(1); }
  void Kick2FightBtn() { kicks.push_back(2); }
};

// Shows its panel while the back key is held, as a menu's exit dialog would.
class BackWatcher : public Component {
 public:
  static constexpr const char* kTypeName = "BackWatcher";
  Ref<SceneObject> panel;
  void on_frame() override {
    // This shows the panel but never hides it again. A single frame with the back key held
    // therefore leaves a lasting trace, and a test has to hide the panel itself before looking
    // again.
    if (device(runtime()).back_held()) panel->set_active(true);
  }
};

// A level's pause and resume, as the mission manager's buttons work them.
class Pauser : public Component {
 public:
  static constexpr const char* kTypeName = "Pauser";
  Ref<SceneObject> pause_button;
  Ref<SceneObject> pause_menu;
  void PauseFunction() {
    // Pausing stops game time by a scale of exactly 0 and swaps the two buttons, so one of the
    // pair is on screen at a time. Taps must still be handled at scale 0, or the resume button
    // could not undo this.
    runtime().time().set_time_scale(0);
    pause_menu->set_active(true);
    pause_button->set_active(false);
  }
  void ResumeFunction() {
    runtime().time().set_time_scale(1);
    pause_menu->set_active(false);
    pause_button->set_active(true);
  }
};

// The two back keys, pressed (true) or let go.
struct BackKey {
  const char* what;
  // A plain function pointer is enough, as the rows' lambdas capture nothing.
  void (*back)(bool down);
};
const BackKey kBackKeys[] = {
    {"Escape", [](bool down) { key(SDL_SCANCODE_ESCAPE, down); }},
    {"the gamepad's Back", [](bool down) { pad_button(SDL_CONTROLLER_BUTTON_BACK, down); }},
};

// SDL gives finger positions as fractions of the window, so pixel 640 of 1280 is sent as 0.5. The
// finger's id stays the same for down, move and up, which makes them one drag.
void push_finger(Uint32 type, glm::vec2 at) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = 3;
  e.tfinger.x = at.x / kWidth;
  e.tfinger.y = at.y / kHeight;
  push(e);
}

// A person's hand on the window: the keys, a gamepad, a mouse or a finger.
struct Hand {
  const char* what;
  std::function<void(bool down)> ahead;  // push the walker or the car ahead
};

// SDL's stick axes count downwards as positive, so -32768 is the stick pushed fully ahead.
const Hand kHands[] = {
    {"W", [](bool down) { key(SDL_SCANCODE_W, down); }},
    {"the up arrow", [](bool down) { key(SDL_SCANCODE_UP, down); }},
    {"the gamepad's left stick",
     [](bool down) { pad_axis(SDL_CONTROLLER_AXIS_LEFTY, down ? -32768 : 0); }},
};

// The on-foot controls as a level carries them: the joystick in the bottom-left
// corner and a walker it moves.
class OnFootWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (!window) return;
    SceneObject& pad = testing::ui_object(rt, "Joystick", {30, 300, 150, 150});
    stick = &pad.add<Joystick>();
    walker = &rt.create_object("Walker");
    walker->add<OnFootControl>().joystick = stick;
  }
  // In window pixels, ready to be used as a pointer position.
  Rect stick_on_screen() { return widget_rect(stick->object(), ui(rt).canvas()); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }

  Joystick* stick = nullptr;
  SceneObject* walker = nullptr;
};

TEST_F(OnFootWindowTest, AKeyOrTheStickHeldForASecondWalksAheadAndLettingGoStops) {
  for (const Hand& hand : kHands) {
    // Each round starts again from the origin, so the distances below belong to one device alone.
    walker->set_position({0, 0, 0});
    hand.ahead(true);
    // Sixty frames make the one second of walking. The 0.2 allowed below is about three frames'
    // worth, at 4 / 60 = 0.067 units a frame.
    frames(60);
    const glm::vec3 walked = walker->position();
    EXPECT_NEAR(walked.z, 4, 0.2f) << hand.what << ": 4 units a second ahead";
    EXPECT_NEAR(walked.x, 0, 1e-4f) << hand.what;
    EXPECT_NEAR(stick->stick.y, stick->radius, 1e-3f) << hand.what << ": the knob at full travel";
    hand.ahead(false);
    frames(10);
    // The position was read before the release was queued, so exact equality means that not one
    // more step is taken once the key is up.
    EXPECT_EQ(walker->position(), walked) << hand.what << ": stopped";
    EXPECT_EQ(stick->stick, glm::vec2(0)) << hand.what << ": the knob back in the middle";
  }
}

TEST_F(OnFootWindowTest, AMouseOrFingerDragOnTheJoystickWalksAndTheKnobLightsWhileHeld) {
  struct Pointer {
    const char* what;
    Uint32 down, move, up;
    // The mouse and finger helpers share this signature, which lets one loop drive both.
    void (*push)(Uint32, glm::vec2);
  };
  const Pointer pointers[] = {
      {"the mouse", SDL_MOUSEBUTTONDOWN, SDL_MOUSEMOTION, SDL_MOUSEBUTTONUP, mouse},
      {"a finger", SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP, push_finger},
  };
  const glm::vec2 centre = stick_on_screen().centre();
  // A full radius of the stick's travel, scaled with the canvas, to the right.
  const float travel = stick->radius * ui(rt).canvas().scale;
  const glm::vec2 knob_at_rest = centre;
  const glm::vec2 knob_right = centre + glm::vec2(travel, 0);
  // Taken before the first press, so it is the colour of the unlit knob in the middle, and both
  // rounds compare with it.
  const glm::u8vec4 resting =
      frame().at(static_cast<int>(knob_at_rest.x), static_cast<int>(knob_at_rest.y));
  for (const Pointer& p : pointers) {
    walker->set_position({0, 0, 0});
    p.push(p.down, centre);
    p.push(p.move, knob_right);
    // With the frame drawn just below this makes sixty, the full second that the distance of 4 is
    // reckoned on.
    frames(59);
    const Pixels held = frame();
    const glm::vec3 walked = walker->position();
    EXPECT_NEAR(walked.x, 4, 0.2f) << p.what << ": dragged right, the walker goes right";
    EXPECT_NEAR(walked.z, 0, 0.05f) << p.what << ": not ahead (pointers land on whole pixels)";
    const glm::u8vec4 knob =
        held.at(static_cast<int>(knob_right.x) - 4, static_cast<int>(knob_right.y));
    EXPECT_FALSE(testing::near_colour(knob, resting, 30))
        << p.what
        << ": the knob is drawn where it was dragged, lit: " << ::testing::PrintToString(knob)
        << " against " << ::testing::PrintToString(resting);
    p.push(p.up, knob_right);
    frames(5);
    EXPECT_EQ(walker->position(), walked) << p.what << ": let go, it stops";
  }
}

// The vehicle controls: the panel shown, the joystick's set hidden, a car.
class CarWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (!window) return;
    panel = &rt.create_object("Vehicle Control").add<CarControlPanel>();
    car = &new_car();
  }
  // A car at a standstill at the origin.
  DrivableCar& new_car() {
    // Destroys the car held so far, so the member must be set to the returned one before it is
    // used again. On the first call there is none to destroy.
    if (car) rt.destroy(car->object());
    return rt.create_object("Car").add<DrivableCar>();
  }
  // The panel gives its rectangles in canvas units; pointer events and pixel samples need window
  // pixels.
  Rect button_on_screen(const char* name) {
    return ui(rt).canvas().to_screen(panel->rect_of(name));
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }

  CarControlPanel* panel = nullptr;
  DrivableCar* car = nullptr;
};

TEST_F(CarWindowTest, TheSameKeysPressTheCarPanelsButtonsAndDriveTheCar) {
  for (const Hand& hand : kHands) {
    // The round before leaves its car reversing, so each device gets a new one that starts at
    // rest.
    car = &new_car();
    hand.ahead(true);
    frames(60);
    EXPECT_TRUE(panel->held("Gas")) << hand.what;
    EXPECT_GT(car->object().position().z, 2.0f) << hand.what << ": the car went ahead";
    EXPECT_GT(car->speed(), 5.0f) << hand.what;
    hand.ahead(false);
    frame();
    EXPECT_FALSE(panel->held("Gas")) << hand.what << ": released with the key";
    // Braking to a standstill, then holding the brake backs the car up.
    key(SDL_SCANCODE_S, true);
    // Two seconds cover both parts: the brake first takes off the forward speed, then drives the
    // car backwards, which the negative speed shows.
    frames(120);
    EXPECT_TRUE(panel->held("Brake")) << hand.what;
    EXPECT_LT(car->speed(), 0.0f) << hand.what << ": reversing";
    // No frame follows here, so the release is taken in by the next frame, together with what is
    // pushed after it.
    key(SDL_SCANCODE_S, false);
  }
  key(SDL_SCANCODE_D, true);
  frame();
  EXPECT_TRUE(panel->held("Right"));
  // The button counts as held after one frame, but the steering axis needs these further frames to
  // climb to 1.
  frames(30);
  EXPECT_FLOAT_EQ(rt.input().axis(kSteeringAxis), 1) << "full lock once turned in";
  key(SDL_SCANCODE_D, false);
  pad_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  frame();
  EXPECT_FALSE(panel->held("Right"));
  EXPECT_TRUE(panel->held("Gas")) << "the right trigger is the gas";
}

// The keys and a held mouse button turn the wheel in over a moment, as a
// finger on Left or Right does; the gamepad's stick steers by its exact lean.
TEST_F(CarWindowTest, KeysAndAHeldButtonTurnTheWheelInAndTheStickSteersByItsLean) {
  struct Row {
    const char* what;
    // This has to be a std::function, not a plain pointer, as the mouse row captures the button's
    // position.
    std::function<void(bool)> right;
  };
  const glm::vec2 right = button_on_screen("Right").centre();
  const Row rows[] = {
      {"D", [](bool down) { key(SDL_SCANCODE_D, down); }},
      {"the right arrow", [](bool down) { key(SDL_SCANCODE_RIGHT, down); }},
      {"the mouse on Right",
       [&](bool down) { mouse(down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP, right); }},
      {"the D-pad", [](bool down) { pad_button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, down); }},
  };
  for (const Row& row : rows) {
    row.right(true);
    // Early on the axis must be between 0.2 and 0.6, neither still at rest nor at full lock. The
    // 20 frames that follow finish the turn, and 12 are enough for the wheel to come back to
    // exactly 0.
    frames(7);  // the first physics step, then six of about 0.1 s
    const float early = rt.input().axis(kSteeringAxis);
    EXPECT_GT(early, 0.2f) << row.what;
    EXPECT_LT(early, 0.6f) << row.what << ": not at full lock at once";
    frames(20);
    EXPECT_FLOAT_EQ(rt.input().axis(kSteeringAxis), 1) << row.what;
    row.right(false);
    frames(12);
    EXPECT_FLOAT_EQ(rt.input().axis(kSteeringAxis), 0) << row.what << ": straight again";
  }
  for (const float lean : {0.5f, -0.3f}) {
    // The cast drops the fraction: 0.5 gives 16383 of 32767, or 0.49998, well inside the 1e-4
    // allowed. Two frames suffice because the stick's lean is not eased in as a key's press is.
    pad_axis(SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(lean * 32767));
    frames(2);
    EXPECT_NEAR(rt.input().axis(kSteeringAxis), lean, 1e-4f) << "the stick at " << lean;
    // The stick sets the axis directly and presses neither panel button.
    EXPECT_FALSE(panel->held("Right") || panel->held("Left")) << lean;
  }
  pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  frames(2);
  EXPECT_FLOAT_EQ(rt.input().axis(kSteeringAxis), 0) << "the stick back at rest";
}

TEST_F(CarWindowTest, TheMouseHoldsAPanelButtonForAsLongAsItIsDownAndItLights) {
  const Rect gas = button_on_screen("Gas");
  // Off the label, inside the rounded corners.
  const glm::ivec2 sample(static_cast<int>(gas.x + gas.w * 0.2f),
                          static_cast<int>(gas.y + gas.h * 0.8f));
  // The unlit colour at this point, compared with the same point while held and again after the
  // release.
  const glm::u8vec4 idle = frame().at(sample.x, sample.y);
  mouse(SDL_MOUSEBUTTONDOWN, gas.centre());
  frames(30);
  const Pixels held = frame();
  EXPECT_TRUE(panel->held("Gas"));
  EXPECT_GT(car->speed(), 1.0f);
  EXPECT_FALSE(testing::near_colour(held.at(sample.x, sample.y), idle, 30))
      << "lit while held: " << ::testing::PrintToString(held.at(sample.x, sample.y));
  // The pointer moves 5 pixels with the button still down, staying on Gas, so the hold must
  // survive motion events.
  mouse(SDL_MOUSEMOTION, gas.centre() + glm::vec2(0, 5));
  frame();
  EXPECT_TRUE(panel->held("Gas")) << "a hand that shakes a little still holds it";
  mouse(SDL_MOUSEBUTTONUP, gas.centre());
  frame();
  EXPECT_FALSE(panel->held("Gas"));
  EXPECT_TRUE(testing::near_colour(frame().at(sample.x, sample.y), idle, 3));
}

TEST_F(CarWindowTest, HidingThePanelLetsGoAndShowingItAgainWithTheKeyStillDownPressesAgain) {
  key(SDL_SCANCODE_W, true);
  frame();
  ASSERT_TRUE(panel->held("Gas"));
  // The key stays down throughout. Hiding the panel must still drop the throttle to 0, or a car
  // would drive on with no controls on screen.
  panel->object().set_active(false);
  frame();
  EXPECT_FLOAT_EQ(rt.input().axis(kThrottleAxis), 0);
  // No second key press is sent, so the panel must pick up Gas from a key that was already down
  // when it came back.
  panel->object().set_active(true);
  frame();
  EXPECT_TRUE(panel->held("Gas"));
  key(SDL_SCANCODE_W, false);
  frame();
}

// The kick buttons as a level lays them out: the first bound to its kick.
class KickWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    // Order matters here: the first name is what the 1 key and the gamepad's A press, the second
    // belongs to 2 and the third to 3. Kick3FightBtn has no button in this scene, so its key must
    // do nothing.
    window_options.slot_operations = {"Kick1FightBtn", "Kick2FightBtn", "Kick3FightBtn"};
    WindowTest::SetUp();
    if (!window) return;
    // Buttons name their call as a string; these entries tie each name to its method.
    schemas(rt)
        .add<Fighter>()
        .op("Kick1FightBtn", &Fighter::Kick1FightBtn)
        .op("Kick2FightBtn", &Fighter::Kick2FightBtn);
    // The fighter must exist before the buttons, since kick_button binds each of them to it.
    fighter = &rt.create_object("Player").add<Fighter>();
    kick1 = &kick_button("Kick 1", {670, 300, 100, 70}, "Kick1FightBtn");
    kick_button("Kick 2", {560, 380, 100, 70}, "Kick2FightBtn");
  }
  SceneObject& kick_button(const char* name, Rect rect, const char* call) {
    SceneObject& o = testing::ui_object(rt, name, rect);
    o.add<Button>().on_tap.push_back(Binding{Ref<Component>(fighter), call, {}});
    o.add<Label>().text = name;
    return o;
  }

  Fighter* fighter = nullptr;
  SceneObject* kick1 = nullptr;
};

TEST_F(KickWindowTest, NumberKeysAndFaceButtonsPressTheKickButtonsWhichLightWhileHeld) {
  const Rect r = widget_rect(*kick1, ui(rt).canvas());
  // Four pixels in from the corner, to read the button's own colour and not its label.
  const glm::ivec2 sample(static_cast<int>(r.x + 4), static_cast<int>(r.y + 4));
  const glm::u8vec4 idle = frame().at(sample.x, sample.y);

  key(SDL_SCANCODE_1, true);
  const Pixels held = frame();
  EXPECT_EQ(fighter->kicks, std::vector<int>{1}) << "one kick a press";
  EXPECT_FALSE(testing::near_colour(held.at(sample.x, sample.y), idle, 30)) << "lit while held";
  // One more frame with the key still down: a held key must not kick again, which the count
  // further on would show.
  frame();
  key(SDL_SCANCODE_1, false);
  // From here on, five events after the release of 1 share a single frame. Both quick taps must
  // count although each is already over by then, and in order: 2 from its key, then 1 from the
  // gamepad's A, giving 1, 2, 1 with the first kick.
  key(SDL_SCANCODE_2, true);
  key(SDL_SCANCODE_2, false);
  pad_button(SDL_CONTROLLER_BUTTON_A, true);
  pad_button(SDL_CONTROLLER_BUTTON_A, false);
  key(SDL_SCANCODE_3, true);  // no button of its own here
  frame();
  EXPECT_EQ(fighter->kicks, (std::vector<int>{1, 2, 1}));
  EXPECT_TRUE(testing::near_colour(frame().at(sample.x, sample.y), idle, 3)) << "dark again";

  kick1->set_active(false);
  key(SDL_SCANCODE_1, true);
  frame();
  EXPECT_EQ(fighter->kicks.size(), 3u) << "a hidden kick button is not pressed";
}

TEST_F(KickWindowTest, AClickOnAKickButtonKicksOnceAndLightsItUntilTheButtonComesUp) {
  const Rect r = widget_rect(*kick1, ui(rt).canvas());
  const glm::ivec2 sample(static_cast<int>(r.x + 4), static_cast<int>(r.y + 4));
  const glm::u8vec4 idle = frame().at(sample.x, sample.y);
  mouse(SDL_MOUSEBUTTONDOWN, r.centre());
  frame();
  // A second frame with the button down, so a kick repeated every frame would show up as two.
  const Pixels held = frame();
  EXPECT_EQ(fighter->kicks, std::vector<int>{1});
  EXPECT_FALSE(testing::near_colour(held.at(sample.x, sample.y), idle, 30)) << "lit while held";
  mouse(SDL_MOUSEBUTTONUP, r.centre());
  EXPECT_TRUE(testing::near_colour(frame().at(sample.x, sample.y), idle, 3)) << "dark again";
  // The kick came with the press; letting go adds none.
  EXPECT_EQ(fighter->kicks.size(), 1u);
}

TEST_F(WindowTest, EscapeAndTheGamepadsBackAreTheBackKey) {
  SceneObject& dialog = testing::ui_object(rt, "Exit Dialog", {200, 120, 400, 240});
  dialog.add<Label>().text = "EXIT?";
  dialog.set_active(false);
  rt.create_object("Menu").add<BackWatcher>().panel = &dialog;
  for (const BackKey& row : kBackKeys) {
    // The watcher does not hide the dialog, so without this the second key would pass on what the
    // first one left.
    dialog.set_active(false);
    frame();
    row.back(true);
    frame();
    EXPECT_TRUE(dialog.active_self()) << row.what << " shows what the back key shows";
    row.back(false);
    frame();
    EXPECT_FALSE(device(rt).back_held()) << row.what;
  }
}

}  // namespace
}  // namespace curb

namespace curb {
namespace {

// A level with a pause button, a pause menu and an exit dialog that opens if the back key is ever
// reported as held. The window is told the names of the pause and resume operations, so Escape and
// the gamepad's Back tap whichever of those buttons is on screen. When neither is shown, they act
// as the back key again.
class PauseWindowTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    window_options.back_operations = {"PauseFunction", "ResumeFunction"};
    WindowTest::SetUp();
    if (!window) return;
    schemas(rt)
        .add<Pauser>()
        .op("PauseFunction", &Pauser::PauseFunction)
        .op("ResumeFunction", &Pauser::ResumeFunction);
    SceneObject& pause = testing::ui_object(rt, "Pause Button", {730, 60, 60, 40});
    SceneObject& menu = testing::ui_object(rt, "Pause Menu", {300, 170, 200, 60});
    pauser = &rt.create_object("GameManager").add<Pauser>();
    pauser->pause_button = &pause;
    pauser->pause_menu = &menu;
    pause.add<Button>().on_tap.push_back(Binding{Ref<Component>(pauser), "PauseFunction", {}});
    pause.add<Label>().text = "II";
    menu.add<Button>().on_tap.push_back(Binding{Ref<Component>(pauser), "ResumeFunction", {}});
    menu.add<Label>().text = "RESUME";
    // The level starts unpaused, with the pause button shown and the menu hidden, as PauseFunction
    // expects to find them.
    menu.set_active(false);
    exit_dialog = &testing::ui_object(rt, "Exit Dialog", {200, 300, 400, 100});
    exit_dialog->set_active(false);
    rt.create_object("Menu").add<BackWatcher>().panel = exit_dialog;
  }
  // Comparing with exactly 0 works because PauseFunction sets that very value.
  bool paused() { return rt.time().time_scale() == 0; }

  Pauser* pauser = nullptr;
  SceneObject* exit_dialog = nullptr;
};

TEST_F(PauseWindowTest, EscapePausesALevelAndResumesItFromThePauseMenuAndIsNoBackKeyThere) {
  for (const BackKey& row : kBackKeys) {
    frame();
    row.back(true);
    frame();
    EXPECT_TRUE(paused()) << row.what << " pauses";
    EXPECT_TRUE(pauser->pause_menu->active_self()) << row.what;
    // Pausing has just put the resume button on screen under a key that is still down. Were the
    // held key to tap again, the level would resume at once.
    frame();
    frame();  // held on: one press, one tap
    EXPECT_TRUE(paused()) << row.what;
    row.back(false);
    frame();
    // Going on needs a fresh press, sent after a frame that saw the release.
    row.back(true);
    frame();
    EXPECT_FALSE(paused()) << row.what << " resumes from the pause menu";
    EXPECT_FALSE(pauser->pause_menu->active_self()) << row.what;
    row.back(false);
    frame();
    // Since the watcher never closes the dialog, this one check covers the whole round: one frame
    // of back key while pausing, holding or resuming would have left it open.
    EXPECT_FALSE(exit_dialog->active_self()) << row.what << " was never the back key";
  }
  // A tap quicker than a frame, as a key tapped at a busy moment.
  key(SDL_SCANCODE_ESCAPE, true);
  key(SDL_SCANCODE_ESCAPE, false);
  frame();
  EXPECT_TRUE(paused()) << "a quick tap pauses too";
  key(SDL_SCANCODE_ESCAPE, true);
  key(SDL_SCANCODE_ESCAPE, false);
  frame();
  EXPECT_FALSE(paused()) << "and a quick tap resumes";
  // With neither button shown (the main menu), it is the back key again.
  pauser->pause_button->set_active(false);
  key(SDL_SCANCODE_ESCAPE, true);
  frame();
  // The resume just before hid the pause menu, and the pause button is now hidden too, so nothing
  // claims the key and it reaches the watcher without pausing.
  EXPECT_TRUE(exit_dialog->active_self());
  EXPECT_FALSE(paused());
  key(SDL_SCANCODE_ESCAPE, false);
  frame();
}

}  // namespace
}  // namespace curb
