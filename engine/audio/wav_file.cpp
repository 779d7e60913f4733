/*
 * Checks a WAV file and reports its format and length without keeping the samples. The whole file
 * is read into memory, then its chunks are walked in order until the data chunk, which must come
 * after the format chunk because the frame count depends on it.
 */
#include "engine/audio/wav_file.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/fault.h"

namespace curb {
namespace {

// Bytes 44 AC 00 00 in hex give 44100. The top byte is widened to unsigned before its shift, as an
// int would run into the sign bit. Callers make sure the bytes exist.
std::uint32_t le32(const std::vector<unsigned char>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint16_t le16(const std::vector<unsigned char>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

bool id_is(const std::vector<unsigned char>& b, std::size_t at, const char* id) {
  return std::memcmp(b.data() + at, id, 4) == 0;
}

}  // namespace

WavInfo read_wav(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw Fault("cannot open " + file.string());
  const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
  if (b.size() < 12 || !id_is(b, 0, "RIFF") || !id_is(b, 8, "WAVE")) {
    throw Fault(file.string() + " is not a RIFF WAVE file");
  }
  WavInfo info;
  std::uint16_t block = 0;
  bool have_format = false;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::uint32_t size = le32(b, at + 4);
    const std::size_t body = at + 8;
    // Compared by subtraction, which cannot wrap, since the loop condition keeps body within the
    // file.
    if (size > b.size() - body) throw Fault(file.string() + " has a chunk past its end");
    if (id_is(b, at, "fmt ")) {
      if (size < 16) throw Fault(file.string() + " has a short format chunk");
      if (le16(b, body) != 1) throw Fault(file.string() + " is not plain PCM");
      info.channels = le16(b, body + 2);
      info.sample_rate = static_cast<int>(le32(b, body + 4));
      block = le16(b, body + 12);
      info.bits = le16(b, body + 14);
      // Mono 16-bit sound needs a block of 1 * 16 / 8 = 2 bytes. Passing this test also means
      // block is above zero, which the division for the frame count needs.
      if (info.channels < 1 || info.sample_rate < 1 || info.bits % 8 != 0 || info.bits < 8 ||
          block != info.channels * info.bits / 8) {
        throw Fault(file.string() + " has a bad format chunk");
      }
      have_format = true;
    } else if (id_is(b, at, "data")) {
      if (!have_format) throw Fault(file.string() + " has its data before its format");
      // A data chunk of 44100 bytes with 2-byte blocks is 22050 frames; an incomplete last block
      // is not counted.
      info.frames = size / block;
      return info;
    }
    // Chunks start at even offsets, so a 5-byte body is followed by one padding byte. Unknown
    // chunks are stepped over here as well.
    at = body + size + (size & 1);
  }
  throw Fault(file.string() + " has no " + (have_format ? "data" : "format") + " chunk");
}

}  // namespace curb
