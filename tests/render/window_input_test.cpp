/*
 * Feeds hand-made SDL events to a WindowInput and checks the state it builds from them, with no
 * window open. Small builders fill in the fields each kind of event needs, and feed passes the
 * events to handle in order. Some results last while something is held, such as direction and
 * slot_held; others are queues or flags that a take_ call empties. Tests and table rows start from
 * a fresh WindowInput, so nothing is held over from the one before.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/window_input.h"

namespace curb {
namespace {

// While a key is held, SDL sends further key-downs with repeat set; the flag lets a test send one
// of those.
SDL_Event key(SDL_Scancode code, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event pad_button(SDL_GameControllerButton button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = static_cast<Uint8>(button);
  return e;
}

SDL_Event pad_axis(SDL_GameControllerAxis axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = value;
  return e;
}

SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  // SDL_Event is a union: motion and button events keep x and y in different members, so the type
  // decides which to fill.
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, not as pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event window_event(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(id);
  return e;
}

// Width and height differ, so a mix-up of the two shows in the finger positions.
constexpr glm::ivec2 kDrawable{1600, 1000};

// The scale turns mouse positions into drawable pixels; the default leaves them as they are.
void feed(WindowInput& in, const std::vector<SDL_Event>& events, glm::vec2 scale = {1, 1}) {
  for (const SDL_Event& e : events) in.handle(e, kDrawable, scale);
}

TEST(WindowInput, KeysDPadAndStickMakeOneDirectionAndTheBackKey) {
  struct Row {
    const char* what;
    std::vector<SDL_Event> events;
    glm::vec2 direction;
    bool back;
  };
  // Ahead is positive here while SDL reports a stick pushed up as negative, hence -32768. 3000 of
  // 32767 is about 0.09 and counts as rest, yet 16384 still gives 0.5, so travel is not rescaled
  // past the dead zone. A key plus a full stick would add up to 2 and is held to 1.
  const Row rows[] = {
      {"nothing held", {}, {0, 0}, false},
      {"W ahead", {key(SDL_SCANCODE_W, true)}, {0, 1}, false},
      {"the down arrow back", {key(SDL_SCANCODE_DOWN, true)}, {0, -1}, false},
      {"D right", {key(SDL_SCANCODE_D, true)}, {1, 0}, false},
      {"the left arrow", {key(SDL_SCANCODE_LEFT, true)}, {-1, 0}, false},
      {"both ways at once cancel",
       {key(SDL_SCANCODE_W, true), key(SDL_SCANCODE_S, true)},
       {0, 0},
       false},
      {"a key and its arrow twin count once",
       {key(SDL_SCANCODE_A, true), key(SDL_SCANCODE_LEFT, true)},
       {-1, 0},
       false},
      {"released, it lets go",
       {key(SDL_SCANCODE_W, true), key(SDL_SCANCODE_W, false)},
       {0, 0},
       false},
      {"one of two twins released still holds",
       {key(SDL_SCANCODE_UP, true), key(SDL_SCANCODE_W, true), key(SDL_SCANCODE_W, false)},
       {0, 1},
       false},
      {"the stick pushed up is ahead",
       {pad_axis(SDL_CONTROLLER_AXIS_LEFTY, -32768)},
       {0, 1},
       false},
      {"half right on the stick", {pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 16384)}, {0.5f, 0}, false},
      {"a stick resting a little off centre is still",
       {pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 3000)},
       {0, 0},
       false},
      {"the D-pad", {pad_button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true)}, {-1, 0}, false},
      {"a key and the stick together stay within full travel",
       {key(SDL_SCANCODE_D, true), pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 32767)},
       {1, 0},
       false},
      {"Escape is the back key", {key(SDL_SCANCODE_ESCAPE, true)}, {0, 0}, true},
      {"so is the gamepad's Back", {pad_button(SDL_CONTROLLER_BUTTON_BACK, true)}, {0, 0}, true},
      {"losing focus lets go of everything (no key-up comes)",
       {key(SDL_SCANCODE_W, true), key(SDL_SCANCODE_ESCAPE, true),
        pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 32767), window_event(SDL_WINDOWEVENT_FOCUS_LOST)},
       {0, 0},
       false},
  };
  for (const Row& row : rows) {
    WindowInput in;
    feed(in, row.events);
    // 16384 / 32767 is not exactly a half, so the axes are compared with a tolerance.
    EXPECT_NEAR(in.direction().x, row.direction.x, 1e-3f) << row.what;
    EXPECT_NEAR(in.direction().y, row.direction.y, 1e-3f) << row.what;
    EXPECT_EQ(in.back_held(), row.back) << row.what;
  }
}

TEST(WindowInput, TriggersPastHalfWayAreGasAndBrake) {
  WindowInput in;
  // Triggers run from 0 to 32767, so half way is about 16384: 30000 is past it and 10000 is not.
  feed(in, {pad_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000),
            pad_axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 10000)});
  EXPECT_TRUE(in.gas_trigger());
  EXPECT_FALSE(in.brake_trigger());
}

TEST(WindowInput, NumberKeysAndFaceButtonsPressTheirSlotOncePerPress) {
  WindowInput in;
  // Slots count from 0: key 1 is slot 0, key 4 is slot 3 and button B is slot 1, queued in the
  // order pressed.
  feed(in, {key(SDL_SCANCODE_1, true), key(SDL_SCANCODE_1, true, true), key(SDL_SCANCODE_4, true),
            pad_button(SDL_CONTROLLER_BUTTON_B, true), pad_button(SDL_CONTROLLER_BUTTON_B, true),
            key(SDL_SCANCODE_5, true)});
  EXPECT_EQ(in.take_slot_presses(), (std::vector<int>{0, 3, 1}))
      << "a repeat and a second down without an up press nothing; 5 is no slot";
  EXPECT_TRUE(in.take_slot_presses().empty()) << "taken once";
  // Taking the presses does not release them: a slot stays held until its key or button comes up.
  EXPECT_TRUE(in.slot_held(0));
  EXPECT_TRUE(in.slot_held(1));
  EXPECT_FALSE(in.slot_held(2));
  feed(in, {key(SDL_SCANCODE_1, false)});
  EXPECT_FALSE(in.slot_held(0));
}

TEST(WindowInput, TheMouseAndFingersArePointersInDrawablePixels) {
  using Kind = PointerEvent::Kind;
  WindowInput in;
  // Mouse positions are multiplied by the scale, so (100, 50) becomes (200, 100). Finger positions
  // are multiplied by the drawable size and not by the scale: 0.5 × 1600 = 800 and 0.25 × 1000 =
  // 250.
  feed(in,
       {mouse(SDL_MOUSEMOTION, 5, 5), mouse(SDL_MOUSEBUTTONDOWN, 100, 50),
        mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT), mouse(SDL_MOUSEMOTION, 120, 60),
        mouse(SDL_MOUSEBUTTONUP, 130, 70), mouse(SDL_MOUSEMOTION, 1, 1),
        finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), finger(SDL_FINGERMOTION, 7, 0.75f, 0.5f),
        finger(SDL_FINGERUP, 7, 0.75f, 0.5f)},
       {2, 2});
  const std::vector<PointerEvent> got = in.take_pointer_events();
  const std::vector<PointerEvent> want = {
      {Kind::Down, WindowInput::kMouse, {200, 100}},
      {Kind::Move, WindowInput::kMouse, {240, 120}},
      {Kind::Up, WindowInput::kMouse, {260, 140}},
      {Kind::Down, 7, {800, 250}},
      {Kind::Move, 7, {1200, 500}},
      {Kind::Up, 7, {1200, 500}},
  };
  ASSERT_EQ(got.size(), want.size()) << "moves with no button down and right clicks are no pointer";
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].kind, want[i].kind) << i;
    EXPECT_EQ(got[i].id, want[i].id) << i;
    EXPECT_EQ(got[i].at, want[i].at) << i;
  }
  EXPECT_TRUE(in.take_pointer_events().empty()) << "handed over once";
}

TEST(WindowInput, MouseEventsMadeUpFromFingersAreIgnoredAndFocusLossLetsTheMouseGo) {
  WindowInput in;
  SDL_Event from_touch = mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  // SDL marks the mouse events it makes from touches with this id. The finger event arrives as
  // well, so counting both would press twice.
  from_touch.button.which = SDL_TOUCH_MOUSEID;
  feed(in, {from_touch});
  EXPECT_TRUE(in.take_pointer_events().empty());

  // Losing focus has to supply the missing Up, or the pointer would stay down.
  feed(in, {mouse(SDL_MOUSEBUTTONDOWN, 10, 10), window_event(SDL_WINDOWEVENT_FOCUS_LOST)});
  const std::vector<PointerEvent> got = in.take_pointer_events();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1].kind, PointerEvent::Kind::Up) << "its button-up never comes";
}

TEST(WindowInput, F11AsksForFullScreenAndClosingAsksToClose) {
  WindowInput in;
  feed(in, {key(SDL_SCANCODE_F11, true)});
  EXPECT_TRUE(in.take_fullscreen_toggle());
  EXPECT_FALSE(in.take_fullscreen_toggle()) << "once a press";
  // Closing the window and quitting the program are separate SDL events, and either one has to be
  // enough. Each gets its own WindowInput, so the first cannot answer for the second.
  for (const SDL_Event& e : {window_event(SDL_WINDOWEVENT_CLOSE), [] {
                               SDL_Event q{};
                               q.type = SDL_QUIT;
                               return q;
                             }()}) {
    WindowInput closing;
    EXPECT_FALSE(closing.close_requested());
    feed(closing, {e});
    EXPECT_TRUE(closing.close_requested()) << e.type;
  }
}

}  // namespace
}  // namespace curb
