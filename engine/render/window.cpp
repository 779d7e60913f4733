#include "engine/render/window.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <GL/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include "engine/adnet/ad_networks.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/render/ad_drawing.h"
#include "engine/render/scene_pass.h"
#include "engine/render/ui_pass.h"
#include "engine/render/warm_up.h"
#include "engine/render/window_error.h"
#include "engine/ui/ui.h"

namespace curb {
namespace {

const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// SDL draws off screen, unseen, when it finds no display: a game nobody can
// see, burning the processor until killed. Looked at before SDL starts (whose
// search for a display prints lines of its own) and again after, for a display
// named but not there.
bool user_chose_driver() {
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  // A variable that is set but empty counts as no choice.
  return chosen && *chosen;
}

bool needs_display(const WindowOptions& options) {
  // A screenshot run, or a driver named by the user, may go on without a visible display.
  return options.needs_display && options.screenshot.empty() && !user_chose_driver();
}

void check_display(const WindowOptions& options) {
  if (!needs_display(options)) return;
  // SDL gives null while no video driver is running, and a std::string must not be built from
  // null.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "offscreen" || driver == "dummy") throw WindowError(kNoDisplay);
}

SdlWindowPtr open_window(const WindowOptions& options) {
  check_display(options);
  // SDL reads these when it creates the window and context, so they must be set first. Version 3.3
  // core is what the scene's shaders ask for with "#version 330 core".
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SdlWindowPtr w(SDL_CreateWindow(
      options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
      options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!w) throw WindowError(std::string("cannot open the window: ") + SDL_GetError());
  return w;
}

// Vsync only when pacing to the display; whether the driver grants it is for
// the pacer to find out.
GlContextPtr make_context(SDL_Window* window, const WindowOptions& options) {
  GlContextPtr c(SDL_GL_CreateContext(window));
  if (!c) throw WindowError(std::string("cannot make an OpenGL 3.3 context: ") + SDL_GetError());
  // The swap interval applies to the current context, so the context is made current before it is
  // set.
  SDL_GL_MakeCurrent(window, c.get());
  SDL_GL_SetSwapInterval(options.fps_cap > 0 || options.no_cap ? 0 : 1);
  return c;
}

double refresh_rate(SDL_Window* window) {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window);
  // SDL reports a rate of 0 when it does not know it; 60 stands in, so make_pacer never divides by
  // zero.
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) {
    return 60;
  }
  return mode.refresh_rate;
}

FramePacer make_pacer(SDL_Window* window, const WindowOptions& options) {
  // no_cap wins over fps_cap, and either one rules out pacing by vsync. A cap of 50 gives a frame
  // time of 0.02 seconds.
  if (options.no_cap) return FramePacer(0, false);
  if (options.fps_cap > 0) return FramePacer(1.0 / options.fps_cap, false);
  // Reads back the interval in force rather than the one asked for, so this must run after
  // make_context.
  return FramePacer(1.0 / refresh_rate(window), SDL_GL_GetSwapInterval() == 1);
}

}  // namespace

bool display_missing(const WindowOptions& options) {
  if (!needs_display(options)) return false;
  const auto named = [](const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
  };
  // One non-empty variable is enough; whether that display really answers is left to
  // check_display.
  return !named("DISPLAY") && !named("WAYLAND_DISPLAY");
}

Window::Window(Runtime& runtime, const WindowOptions& options)
    : runtime_(runtime),
      window_(open_window(options)),
      context_(make_context(window_.get(), options)),
      ui_(std::make_unique<UiPass>(kFontPath, options.pictures)),
      imgui_gl_(std::make_unique<ImGuiGl>()),
      scene_(std::make_unique<ScenePass>()),
      controls_(options.slot_operations, options.back_operations),
      pacer_(make_pacer(window_.get(), options)),
      draw_every_frame_(options.frames > 0),
      before_frame_(options.before_frame),
      after_frame_(options.after_frame),
      played_(options.played),
      keep_recording_(options.keep_recording) {
  if (!ui_->font_problem().empty()) {
    runtime_.error_log().write("[render] " + ui_->font_problem() + "; using the built-in font");
  }
  if (!runtime_.find_service<Device>()) {
    runtime_.provide(std::make_unique<Device>(runtime_, desktop_link_opener()));
  }
  ui(runtime_);
  const glm::ivec2 s = size();
  device(runtime_).set_screen_size(s.x, s.y);
  warm_up();
}

// llvmpipe makes a program's machine code for each set of states it is drawn
// with on the first draw that uses them: milliseconds each out of Mesa's shader
// cache, tens of them on a machine that has none; ImGui makes its programs and
// its font's texture on its first frame, and the first swap makes the window's
// image for the display. All of it happens here once, drawn into the back buffer,
// which every frame clears before it draws, and shown black, as a window is
// before anything is drawn in it, so that no scene's first frame waits for it.
void Window::warm_up() {
  const std::unique_ptr<Runtime> scene = warm_up_scene();
  scene_->draw(*scene, size());
  const Texture picture = upload_picture(Pixels{1, 1, {255, 255, 255, 255}});
  new_ui_frame();
  ImDrawList& list = *ImGui::GetBackgroundDrawList();
  list.AddText(ImVec2(0, 0), IM_COL32_WHITE, "0");
  list.AddImage(imgui_texture(picture), ImVec2(0, 0), ImVec2(8, 8));
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  glDeleteTextures(1, &picture.id);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  SDL_GL_SwapWindow(window_.get());
  glFinish();
}

// Members go in reverse: the GL objects and ImGui's renderer while the
// context is still there.
Window::~Window() = default;

glm::ivec2 Window::size() const {
  glm::ivec2 s;
  SDL_GL_GetDrawableSize(window_.get(), &s.x, &s.y);
  // At least 1 by 1, since the scene pass divides the width by the height for its aspect.
  return glm::max(s, glm::ivec2(1));
}

void Window::take_events() {
  glm::ivec2 points;
  SDL_GetWindowSize(window_.get(), &points.x, &points.y);
  const glm::vec2 scale = glm::vec2(size()) / glm::vec2(glm::max(points, glm::ivec2(1)));
  const glm::ivec2 drawable = size();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Uncovered, resized, shown again: what the screen holds is not ours to trust.
    if (e.type == SDL_WINDOWEVENT) gate_.forget();
    take_gamepad(e);
    input_.handle(e, drawable, scale);
  }
}

void Window::take_gamepad(const SDL_Event& e) {
  if (e.type == SDL_CONTROLLERDEVICEADDED) {
    // SDL sends a controller's button and stick events only while it is open, so the handle is
    // kept in pads_. One that fails to open is passed over.
    if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) pads_.emplace_back(pad);
  }
  if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
    // In a removal event `which` is the instance id, while in the added event above it is a device
    // index, so the pads are compared by instance id.
    std::erase_if(pads_, [&](const GamepadPtr& pad) {
      return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad.get())) == e.cdevice.which;
    });
  }
}

bool Window::full_screen() const {
  // The desktop flag contains the plain full screen bit, so this is true in either full screen
  // mode.
  return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::toggle_fullscreen() {
  if (SDL_SetWindowFullscreen(window_.get(), full_screen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) !=
      0) {
    runtime_.error_log().write(std::string("[window] cannot switch full screen: ") +
                               SDL_GetError());
  }
}

std::vector<AdBox> Window::ads_on_screen() const {
  const auto* ads = runtime_.find_service<adnet::AdNetworks>();
  if (!ads) return {};
  const glm::ivec2 s = size();
  // Both drawing and taps take their boxes from here, so an ad is hit where it is drawn.
  return ad_layout(ads->shown(), Canvas::fit(s), s);
}

bool Window::ad_takes(glm::vec2 at) {
  auto* ads = runtime_.find_service<adnet::AdNetworks>();
  if (!ads) return false;
  std::vector<glm::vec2> taps{at};
  route_ad_taps(*ads, ads_on_screen(), taps);
  // Routing removes the taps an ad took from the list, so an empty list means this one was taken.
  return taps.empty();
}

bool Window::update() {
  take_events();
  if (input_.close_requested()) return false;
  if (input_.take_fullscreen_toggle()) toggle_fullscreen();
  if (input_.take_keep_recording() && keep_recording_) keep_recording_();
  Device& d = device(runtime_);
  const glm::ivec2 s = size();
  d.set_screen_size(s.x, s.y);
  if (before_frame_) {
    input_.take_pointer_events();
    input_.take_slot_presses();
    if (!before_frame_()) return false;
  } else {
    controls_.apply(runtime_, input_, [this](glm::vec2 at) { return ad_takes(at); });
    if (played_) played_();
  }
  if (d.never_sleep()) SDL_DisableScreenSaver();
  runtime_.run_frame();
  if (after_frame_ && !after_frame_()) return false;
  return !runtime_.quit_requested();
}

void Window::new_ui_frame() {
  const glm::ivec2 s = size();
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(s.x), static_cast<float>(s.y));
  // Nothing of ImGui's own animates; it only needs a positive step.
  io.DeltaTime = 1.0f / 60.0f;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
}

bool Window::draw() {
  const glm::ivec2 s = size();
  new_ui_frame();
  ImDrawList& list = *ImGui::GetBackgroundDrawList();
  ui_->draw(runtime_, list, controls_);
  draw_ads(ads_on_screen(), ui_->fonts(), ui_->pictures(), runtime_.error_log(),
           Canvas::fit(s).scale, list);
  ImGui::Render();
  drawn_ = draw_every_frame_ || gate_.changed(runtime_, s, *ImGui::GetDrawData());
  if (drawn_) render();
  return drawn_;
}

void Window::render() {
  const glm::ivec2 s = size();
  // Under a full-screen ad that hides it, a level's 3D pass costs a frame for
  // nothing: the interstitial shown as a level loads lies over its first frames.
  if (ads_hide_the_game(ads_on_screen(), ui_->pictures(), runtime_.error_log(), s)) {
    glViewport(0, 0, s.x, s.y);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    scene_->draw(runtime_, s);
  }
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

Pixels Window::read_pixels() {
  // A frame not drawn is drawn for the picture: the screen shows it already.
  if (!drawn_) render();
  drawn_ = true;
  Pixels p;
  const glm::ivec2 s = size();
  p.width = s.x;
  p.height = s.y;
  p.rgba.resize(static_cast<std::size_t>(s.x) * s.y * 4);
  std::vector<std::uint8_t> bottom_up(p.rgba.size());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, s.x, s.y, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
  const std::size_t row = static_cast<std::size_t>(s.x) * 4;
  for (int y = 0; y < s.y; ++y) {
    std::copy_n(bottom_up.begin() + static_cast<std::ptrdiff_t>(row * (s.y - 1 - y)), row,
                p.rgba.begin() + static_cast<std::ptrdiff_t>(row * y));
  }
  return p;
}

void Window::present() {
  if (!drawn_) return;
  SDL_GL_SwapWindow(window_.get());
  glFinish();
}

}  // namespace curb
