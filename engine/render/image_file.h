#pragma once

#include <filesystem>
#include <string>

#include "engine/render/pixels.h"

namespace curb {

// A picture read from a PNG file. When it could not be read, its pixels are
// empty and `problem` says why.
struct ImageFile {
  Pixels pixels;
  std::string problem;
};

ImageFile read_image(const std::filesystem::path& path);

}  // namespace curb
