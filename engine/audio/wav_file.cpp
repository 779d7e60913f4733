#include "engine/audio/wav_file.h"

#include <SDL.h>

#include "engine/core/fault.h"

namespace curb {

WavInfo read_wav(const std::filesystem::path& file) {
  // SDL's own reader, the one the mixer loads through in the window, so a file
  // plays headless exactly when it plays there.
  SDL_AudioSpec spec{};
  Uint8* samples = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(file.c_str(), &spec, &samples, &bytes)) {
    throw Fault(file.string() + ": " + SDL_GetError());
  }
  SDL_FreeWAV(samples);
  WavInfo info;
  info.channels = spec.channels;
  info.sample_rate = spec.freq;
  info.bits = SDL_AUDIO_BITSIZE(spec.format);
  info.frames = bytes / static_cast<Uint32>(info.channels * info.bits / 8);
  return info;
}

}  // namespace curb
