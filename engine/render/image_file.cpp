#include "engine/render/image_file.h"

#include <fstream>
#include <iterator>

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
  int channels = 0;
  unsigned char* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()),
                                                &image.width, &image.height, &channels, 4);
  if (!pixels) {
    image.problem = std::string("not a picture it can read (") + stbi_failure_reason() + ")";
    image.width = image.height = 0;
    return image;
  }
  image.rgba.assign(pixels, pixels + static_cast<std::size_t>(image.width) * image.height * 4);
  stbi_image_free(pixels);
  return image;
}

}  // namespace curb
