#pragma once

#include <cstdint>
#include <filesystem>

namespace curb {

// What a WAV file holds, as SDL decodes it (companded and ADPCM samples come
// out as 16 bits).
struct WavInfo {
  int channels = 0;
  int sample_rate = 0;
  int bits = 0;
  std::uint32_t frames = 0;
  double seconds() const { return sample_rate ? static_cast<double>(frames) / sample_rate : 0; }
};

// Reads a WAV file; a Fault names the file and what is wrong with it.
WavInfo read_wav(const std::filesystem::path& file);

}  // namespace curb
