#pragma once

#include <string>

namespace curb::console {

// How the console loads a scene by name: the game's scene loader in the app,
// scenes built in code in tests.
class SceneLoading {
 public:
  virtual ~SceneLoading() = default;
  // Asks for an immediate load; the switch happens at the end of the next
  // frame. A ConsoleError when the scene cannot be loaded.
  virtual void load(const std::string& name) = 0;
};

}  // namespace curb::console
