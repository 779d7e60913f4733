#pragma once

namespace curb {

class Runtime;

// The scene's light from its surroundings. The renderer shades every object
// with one fixed sun and ambient term, so a refresh has nothing to recompute
// (and nothing at all headless); requests are counted so a scene's ask shows.
class EnvironmentLighting {
 public:
  void refresh() { ++refreshes_; }
  int refreshes() const { return refreshes_; }

 private:
  int refreshes_ = 0;
};

// The runtime's environment lighting, made on first use.
EnvironmentLighting& environment_lighting(Runtime& runtime);

}  // namespace curb
