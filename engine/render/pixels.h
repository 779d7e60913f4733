#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace curb {

// A frame read back from the screen: RGBA, rows from the top.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  glm::u8vec4 at(int x, int y) const;
};

// Writes `pixels` as a PNG; an empty text on success, else what went wrong.
std::string write_png(const std::string& path, const Pixels& pixels);

}  // namespace curb
