/*
 * Loads a whole picture file into memory and decodes it to RGBA, reporting failure through the
 * result's text instead of throwing.
 */
#include "engine/render/image_file.h"

#include <fstream>
#include <iterator>
#include <vector>

#include <stb_image.h>

namespace curb {

ImageFile read_image(const std::filesystem::path& path) {
  ImageFile image;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    image.problem = "no such file";
    return image;
  }
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
  Pixels& p = image.pixels;
  int channels = 0;
  // The final 4 asks for four channels whatever the file holds, so the size computed below fits
  // greyscale and RGB pictures too.
  unsigned char* read = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()),
                                              &p.width, &p.height, &channels, 4);
  if (!read) {
    image.problem = std::string("not a picture it can read (") + stbi_failure_reason() + ")";
    // The decoder may have filled in a size before failing.
    p.width = p.height = 0;
    return image;
  }
  // The pixels are copied out because the decoder's buffer must be freed by its own call.
  p.rgba.assign(read, read + static_cast<std::size_t>(p.width) * p.height * 4);
  stbi_image_free(read);
  return image;
}

}  // namespace curb
