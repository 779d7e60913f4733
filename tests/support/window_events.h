#pragma once

#include <SDL.h>

#include <gtest/gtest.h>

#include <glm/glm.hpp>

namespace curb::testing {

// What a person does to the window, as SDL events in its queue: the window
// takes them on its next frame as it takes the real ones.
inline void push(SDL_Event e) {
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// The mouse at drawable pixel `at`: moved there (SDL_MOUSEMOTION), or its
// left button down or up there.
inline void mouse(Uint32 type, glm::vec2 at) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = static_cast<Sint32>(at.x);
    e.motion.y = static_cast<Sint32>(at.y);
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<Sint32>(at.x);
    e.button.y = static_cast<Sint32>(at.y);
  }
  push(e);
}

// A left click, down and up, at drawable pixel `at`.
inline void click(glm::vec2 at) {
  mouse(SDL_MOUSEBUTTONDOWN, at);
  mouse(SDL_MOUSEBUTTONUP, at);
}

inline void key(SDL_Scancode code, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  push(e);
}

inline void pad_axis(SDL_GameControllerAxis axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = value;
  push(e);
}

inline void pad_button(SDL_GameControllerButton button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = static_cast<Uint8>(button);
  push(e);
}

}  // namespace curb::testing
