#pragma once

#include <memory>

#include <SDL.h>

namespace curb {

// The pieces a window is built of, each undone by its own destructor, so a
// window that fails half way through starting takes down what it had made.

// SDL's video system, started for as long as this lives; a WindowError if not.
class VideoSystem {
 public:
  VideoSystem();
  ~VideoSystem();
  VideoSystem(const VideoSystem&) = delete;
  VideoSystem& operator=(const VideoSystem&) = delete;
};

// SDL's game controller system, for as long as this lives. A machine where it
// cannot start simply has no gamepads.
class GamepadSystem {
 public:
  GamepadSystem();
  ~GamepadSystem();
  GamepadSystem(const GamepadSystem&) = delete;
  GamepadSystem& operator=(const GamepadSystem&) = delete;

 private:
  bool started_ = false;
};

struct GamepadDeleter {
  void operator()(SDL_GameController* pad) const { SDL_GameControllerClose(pad); }
};
using GamepadPtr = std::unique_ptr<SDL_GameController, GamepadDeleter>;

struct SdlWindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
using SdlWindowPtr = std::unique_ptr<SDL_Window, SdlWindowDeleter>;

struct GlContextDeleter {
  void operator()(void* c) const { SDL_GL_DeleteContext(c); }
};
using GlContextPtr = std::unique_ptr<void, GlContextDeleter>;

// ImGui's context (the font atlas lives in it).
class ImGuiSession {
 public:
  ImGuiSession();
  ~ImGuiSession();
  ImGuiSession(const ImGuiSession&) = delete;
  ImGuiSession& operator=(const ImGuiSession&) = delete;
};

// ImGui's OpenGL 3 renderer, on the current context.
class ImGuiGl {
 public:
  ImGuiGl();
  ~ImGuiGl();
  ImGuiGl(const ImGuiGl&) = delete;
  ImGuiGl& operator=(const ImGuiGl&) = delete;
};

}  // namespace curb
