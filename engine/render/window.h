#pragma once

#include <memory>
#include <vector>

#include <SDL.h>

#include <glm/glm.hpp>

#include "engine/render/ad_layout.h"
#include "engine/render/pixels.h"
#include "engine/render/window_input.h"
#include "engine/render/window_options.h"
#include "engine/render/window_parts.h"

namespace curb {

class Runtime;
class ScenePass;
class UiPass;

// The game's window: SDL2 with an OpenGL 3.3 core context, and ImGui for
// drawing the UI. One frame is update(), draw(), then present(); the frame is
// readable between draw() and present(). One window at a time. The ads the
// simulators have on screen lie over the game and take the taps that land on
// them.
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
  void draw();
  Pixels read_pixels() const;
  void present();

  // The drawable size in pixels.
  glm::ivec2 size() const;

 private:
  void take_events();
  // The ads on screen now, where they are drawn; none without the ad service.
  std::vector<AdBox> ads_on_screen() const;

  Runtime& runtime_;
  VideoSystem video_;
  SdlWindowPtr window_;
  GlContextPtr context_;
  ImGuiSession imgui_;
  std::unique_ptr<UiPass> ui_;  // its fonts go into ImGui before its renderer starts
  std::unique_ptr<ImGuiGl> imgui_gl_;
  std::unique_ptr<ScenePass> scene_;
  WindowInput input_;
};

}  // namespace curb
