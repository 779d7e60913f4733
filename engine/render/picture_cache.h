#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

#include <GL/gl.h>
#include <imgui.h>

#include "engine/render/pixels.h"

namespace curb {

class Log;

// A picture on the graphics card, with its size in pixels.
struct Texture {
  GLuint id = 0;
  int width = 0;
  int height = 0;
  bool opaque = true;  // no pixel lets what lies under it show through
};

// The picture on the graphics card as the cache keeps its own: drawn smooth,
// its edges clamped. The caller deletes it.
Texture upload_picture(const Pixels& image);

// How ImGui's draw lists name a texture.
ImTextureID imgui_texture(const Texture& texture);

// The pictures the UI and the ads name, as textures: `name` is read from
// `<folder>/<name>.png` the first time it is asked for and kept for the
// window's life. One that cannot be read is written to the error log once,
// naming its file, and has no texture, so the caller draws a plain fill in its
// place. Needs a current GL context.
class PictureCache {
 public:
  explicit PictureCache(std::filesystem::path folder) : folder_(std::move(folder)) {}
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // Null for an empty name and for a picture that cannot be read.
  const Texture* find(const std::string& name, Log& errors);

 private:
  std::filesystem::path folder_;
  std::unordered_map<std::string, Texture> textures_;  // id 0: could not be read
};

}  // namespace curb
