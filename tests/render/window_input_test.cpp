#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "engine/render/window_input.h"

namespace curb {
namespace {

SDL_Event key(SDL_Scancode code, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  return e;
}

SDL_Event click(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event window_event(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(id);
  return e;
}

TEST(WindowInput, KeysHeldNowSetTheAxesAndTheBackKey) {
  struct Row {
    const char* what;
    std::vector<SDL_Event> events;
    float vertical, horizontal;
    bool back;
  };
  const Row rows[] = {
      {"nothing held", {}, 0, 0, false},
      {"W forward", {key(SDL_SCANCODE_W, true)}, 1, 0, false},
      {"the down arrow backward", {key(SDL_SCANCODE_DOWN, true)}, -1, 0, false},
      {"D right", {key(SDL_SCANCODE_D, true)}, 0, 1, false},
      {"the left arrow", {key(SDL_SCANCODE_LEFT, true)}, 0, -1, false},
      {"both ways at once cancel",
       {key(SDL_SCANCODE_W, true), key(SDL_SCANCODE_S, true)},
       0,
       0,
       false},
      {"a key and its arrow twin count once",
       {key(SDL_SCANCODE_A, true), key(SDL_SCANCODE_LEFT, true)},
       0,
       -1,
       false},
      {"released, it lets go",
       {key(SDL_SCANCODE_W, true), key(SDL_SCANCODE_W, false)},
       0,
       0,
       false},
      {"one of two twins released still holds",
       {key(SDL_SCANCODE_UP, true), key(SDL_SCANCODE_W, true), key(SDL_SCANCODE_W, false)},
       1,
       0,
       false},
      {"Escape is the back key", {key(SDL_SCANCODE_ESCAPE, true)}, 0, 0, true},
      {"losing focus lets go of everything (no key-up comes)",
       {key(SDL_SCANCODE_W, true), key(SDL_SCANCODE_ESCAPE, true),
        window_event(SDL_WINDOWEVENT_FOCUS_LOST)},
       0,
       0,
       false},
  };
  for (const Row& row : rows) {
    WindowInput in;
    for (const SDL_Event& e : row.events) in.handle(e, {1, 1});
    InputState state;
    state.back_held = !row.back;  // written every frame, not only on change
    in.write(state);
    EXPECT_EQ(state.axis("Vertical"), row.vertical) << row.what;
    EXPECT_EQ(state.axis("Horizontal"), row.horizontal) << row.what;
    EXPECT_EQ(state.back_held, row.back) << row.what;
  }
}

TEST(WindowInput, LeftClicksBecomeTapsInDrawablePixelsOnce) {
  WindowInput in;
  in.handle(click(100, 50), {2, 2});
  in.handle(click(10, 10, SDL_BUTTON_RIGHT), {2, 2});
  in.handle(click(300, 200), {2, 2});
  InputState state;
  state.taps.push_back({1, 1});  // another writer's tap this frame stays
  in.write(state);
  EXPECT_EQ(state.taps, (std::vector<glm::vec2>{{1, 1}, {200, 100}, {600, 400}}));
  InputState next;
  in.write(next);
  EXPECT_TRUE(next.taps.empty()) << "a tap is handed over once";
}

TEST(WindowInput, ClosingTheWindowOrQuittingAsksToClose) {
  for (const SDL_Event& e : {window_event(SDL_WINDOWEVENT_CLOSE), [] {
                               SDL_Event q{};
                               q.type = SDL_QUIT;
                               return q;
                             }()}) {
    WindowInput in;
    EXPECT_FALSE(in.close_requested());
    in.handle(e, {1, 1});
    EXPECT_TRUE(in.close_requested()) << e.type;
  }
}

}  // namespace
}  // namespace curb
