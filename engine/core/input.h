#pragma once

#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace curb {

// The plain control state: written by the window, the console or a bot, read
// by the game. The game never talks to the window system.
struct InputState {
  std::map<std::string, float, std::less<>> axes;
  bool back_held = false;
  // The mute key (M in the window).
  bool mute_held = false;
  // Pointer taps in screen pixels from the top-left, consumed by the UI.
  std::vector<glm::vec2> taps;

  float axis(const std::string& name) const {
    auto it = axes.find(name);
    return it == axes.end() ? 0.0f : it->second;
  }
};

}  // namespace curb
