#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

struct ImDrawData;

namespace curb {

class Runtime;

// Tells whether a frame would show anything the last one drawn did not, so a
// still screen (a menu waiting for a tap) is drawn once and then only shown
// again by the display. What a frame shows is what the scene pass and the UI
// pass draw from: the screen's size, the scene's view, every drawn mesh (its
// object's transform, its colour, its data's revision) and every vertex, index
// and command of the UI's draw lists. Whoever gives either pass something else
// to draw from adds it here.
class RedrawGate {
 public:
  // Whether this frame differs from the last one that answered true; the
  // first frame, and the first after forget(), always does.
  bool changed(const Runtime& runtime, glm::ivec2 screen, const ImDrawData& ui);
  // The window was uncovered, resized or otherwise lost what it showed.
  void forget() { drawn_.clear(); }

 private:
  std::vector<std::byte> drawn_;
  std::vector<std::byte> now_;
};

}  // namespace curb
