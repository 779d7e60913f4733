/*
 * Uploads pictures as OpenGL textures and keeps them by name, so each file is read once at most. A
 * failed read is remembered as well, as an entry with id 0.
 */
#include "engine/render/picture_cache.h"

#include <cstdint>

#include "engine/core/log.h"
#include "engine/render/image_file.h"

namespace curb {

Texture upload_picture(const Pixels& image) {
  Texture t{0, image.width, image.height, true};
  // Alpha is every fourth byte, starting at index 3; a single value below 255 makes the picture
  // count as not opaque.
  for (std::size_t a = 3; a < image.rgba.size(); a += 4)
    t.opaque = t.opaque && image.rgba[a] == 255;
  glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  // The default filter expects mipmaps; none are uploaded, so without this the texture would be
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.rgba.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  return t;
}

ImTextureID imgui_texture(const Texture& texture) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): ImGui's texture handle is a pointer.
  return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture.id));
}

PictureCache::~PictureCache() {
  // The context must still be current here. OpenGL ignores id 0, so failed entries need no check.
  for (auto& [name, texture] : textures_) glDeleteTextures(1, &texture.id);
}

const Texture* PictureCache::find(const std::string& name, Log& errors) {
  if (name.empty()) return nullptr;
  auto it = textures_.find(name);
  if (it == textures_.end()) {
    const std::filesystem::path file = folder_ / (name + ".png");
    const ImageFile image = read_image(file);
    if (!image.problem.empty()) {
      errors.write("[render] cannot read the picture " + file.string() + ": " + image.problem);
    }
    // Storing the empty texture is what stops a bad file from being read and logged again every
    // frame.
    it = textures_.emplace(name, image.problem.empty() ? upload_picture(image.pixels) : Texture{})
             .first;
  }
  // The pointer stays valid as more pictures are added, because an unordered_map does not move its
  // elements.
  return it->second.id != 0 ? &it->second : nullptr;
}

}  // namespace curb
