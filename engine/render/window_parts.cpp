/*
 * Starts SDL's video and game controller systems and ImGui's context and renderer, and stops each
 * in the matching destructor. ImGuiGl has to be made after ImGuiSession and with an OpenGL context
 * current.
 */
#include "engine/render/window_parts.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include "engine/render/window_error.h"

namespace curb {

VideoSystem::VideoSystem() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw WindowError(std::string("cannot start the video system: ") + SDL_GetError());
  }
}

VideoSystem::~VideoSystem() {
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

GamepadSystem::GamepadSystem() : started_(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {}

GamepadSystem::~GamepadSystem() {
  // SDL counts subsystem starts, so a quit without a successful start could undo one made
  // elsewhere.
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

ImGuiSession::ImGuiSession() {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  // The UI is laid out by the game; ImGui has no window layout to keep.
  ImGui::GetIO().IniFilename = nullptr;
}

ImGuiSession::~ImGuiSession() {
  ImGui::DestroyContext();
}

ImGuiGl::ImGuiGl() {
  if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
    throw WindowError("cannot start the UI renderer on this OpenGL context");
  }
}

ImGuiGl::~ImGuiGl() {
  ImGui_ImplOpenGL3_Shutdown();
}

}  // namespace curb
