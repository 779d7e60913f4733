#pragma once

#include <cstdint>
#include <filesystem>

namespace curb {

// What a PCM WAV file holds, read from its header.
struct WavInfo {
  int channels = 0;
  int sample_rate = 0;
  int bits = 0;
  std::uint32_t frames = 0;
  double seconds() const { return sample_rate ? static_cast<double>(frames) / sample_rate : 0; }
};

// Reads and checks a PCM WAV file's header; a Fault names what is wrong.
WavInfo read_wav(const std::filesystem::path& file);

}  // namespace curb
