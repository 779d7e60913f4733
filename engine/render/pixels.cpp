/*
 * Looks up single pixels of a captured frame with a bounds check, and saves the whole frame
 * through stb_image_write.
 */
#include "engine/render/pixels.h"

#include <stb_image_write.h>

#include "engine/core/fault.h"

namespace curb {

glm::u8vec4 Pixels::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) {
    throw Fault("pixel " + std::to_string(x) + "," + std::to_string(y) + " outside " +
                std::to_string(width) + " x " + std::to_string(height));
  }
  // Pixels take four bytes each, with no padding between rows: in a frame 10 wide, pixel (3, 2)
  // starts at byte 92. Widening y first keeps the product out of int range limits.
  const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

std::string write_png(const std::string& path, const Pixels& pixels) {
  if (pixels.width <= 0 || pixels.height <= 0) return "no frame to write to " + path;
  if (!stbi_write_png(path.c_str(), pixels.width, pixels.height, 4, pixels.rgba.data(),
                      pixels.width * 4)) {
    return "could not write " + path;
  }
  return {};
}

}  // namespace curb
