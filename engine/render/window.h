#pragma once

#include <memory>
#include <vector>

#include <SDL.h>

#include <glm/glm.hpp>

#include "engine/render/ad_layout.h"
#include "engine/render/frame_pacer.h"
#include "engine/render/on_screen_controls.h"
#include "engine/render/pixels.h"
#include "engine/render/redraw_gate.h"
#include "engine/render/window_input.h"
#include "engine/render/window_options.h"
#include "engine/render/window_parts.h"

namespace curb {

class Runtime;
class ScenePass;
class UiPass;

inline constexpr const char* kNoDisplay =
    "no display to open the window on; play without one with --headless, or take a picture of "
    "a frame with --screenshot FILE --frames N";

// Whether the options need a display and none is named, so the window would
// only ever be drawn off screen (the window itself refuses one with kNoDisplay).
bool display_missing(const WindowOptions& options);

// The game's window: SDL2 with an OpenGL 3.3 core context, and ImGui for
// drawing the UI. One frame is update(), draw(), then present() when draw()
// drew; the frame is readable between draw() and present(). A frame that
// shows nothing new is not drawn (RedrawGate), unless the options count the
// frames to draw (a picture, a timing of every frame). One window at a time. The ads the
// simulators have on screen lie over the game and take the taps that land on
// them. Keys, mouse, fingers and gamepads act on the game's on-screen controls
// (OnScreenControls); F11 switches between the window and full screen.
//
// Making it provides the runtime's Device (with the desktop link opener)
// unless there is one already, and the UI service, so the first gui pass is
// seen.
class Window {
 public:
  // A WindowError when SDL, the context or the shaders cannot start.
  Window(Runtime& runtime, const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The window's events into the runtime's input and its size into the
  // Device, then one frame of the runtime. False, without running the frame,
  // once the window was asked to close; false after it when the game quit.
  bool update();
  // False, drawing nothing, when the frame would show what the screen does.
  bool draw();
  // The frame, drawn now if draw() left it.
  Pixels read_pixels();
  // Shows the frame and waits for the driver to finish it, so no driver piles
  // up frames it has not drawn yet; nothing for a frame not drawn.
  void present();
  // How long to wait before the next frame, as the options pace frames.
  double pace(double now) { return pacer_.after_present(now); }
  // The same after a frame that was not drawn.
  double pace_undrawn(double now) { return pacer_.after_undrawn(now); }

  // The drawable size in pixels.
  glm::ivec2 size() const;
  bool full_screen() const;

 private:
  void warm_up();
  // The UI's frame begins, at the drawable's size.
  void new_ui_frame();
  void render();
  void take_events();
  void take_gamepad(const SDL_Event& e);
  void toggle_fullscreen();
  // The ads on screen now, where they are drawn; none without the ad service.
  std::vector<AdBox> ads_on_screen() const;
  // Whether an ad on screen takes a press at `at`, and if so gives it to it.
  bool ad_takes(glm::vec2 at);

  Runtime& runtime_;
  VideoSystem video_;
  SdlWindowPtr window_;
  GlContextPtr context_;
  ImGuiSession imgui_;
  std::unique_ptr<UiPass> ui_;  // its fonts go into ImGui before its renderer starts
  std::unique_ptr<ImGuiGl> imgui_gl_;
  std::unique_ptr<ScenePass> scene_;
  GamepadSystem gamepads_;
  std::vector<GamepadPtr> pads_;
  WindowInput input_;
  OnScreenControls controls_;
  FramePacer pacer_;
  RedrawGate gate_;
  bool draw_every_frame_;
  bool drawn_ = false;
  std::function<bool()> before_frame_;
  std::function<bool()> after_frame_;
  std::function<void()> played_;
  std::function<void()> keep_recording_;
};

}  // namespace curb
