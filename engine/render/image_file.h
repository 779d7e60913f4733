#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace curb {

// A picture read from a PNG file: RGBA, rows from the top. When it could not be
// read, it is empty and `problem` says why.
struct ImageFile {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  std::string problem;
};

ImageFile read_image(const std::filesystem::path& path);

}  // namespace curb
