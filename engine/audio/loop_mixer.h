#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace curb {

// A sound that plays round and round: an engine, tyres, music. It reads a clip
// already in the device's format (16-bit, `channels` interleaved samples a
// frame) at `pitch` clip frames per output frame.
struct LoopVoice {
  const std::int16_t* samples = nullptr;
  std::size_t frames = 0;
  double position = 0;
  float pitch = 1;
  // The gain at the end of the last buffer, and the one wanted by the end of
  // the next: a change of volume is a ramp across one buffer, never a step.
  float gain = 0;
  float target = 0;
};

// Adds every voice into `out` (interleaved, `channels` samples a frame), with
// linear interpolation between clip frames and round the loop's end, clipping
// the sum to 16 bits. Each voice's position moves on and its gain reaches its
// target.
void mix_loops(std::span<std::int16_t> out, int channels, std::span<LoopVoice> voices);

}  // namespace curb
