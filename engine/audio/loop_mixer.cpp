/*
 * Resamples looping clips and adds them on top of whatever the output buffer already holds, one
 * voice after another. Position and gain live in each voice, so consecutive buffers join without a
 * gap or a jump.
 */
#include "engine/audio/loop_mixer.h"

#include <algorithm>
#include <cmath>

namespace curb {
namespace {

void mix_one(std::span<std::int16_t> out, int channels, LoopVoice& voice) {
  const std::size_t frames_out = out.size() / static_cast<std::size_t>(channels);
  const double length = static_cast<double>(voice.frames);
  // Steps of `ramp` start at f + 1, so the last frame lands on the target: from 0 to 1 over 512
  // frames, the first gain is 1/512 and the last is 1.
  const float ramp = frames_out ? (voice.target - voice.gain) / static_cast<float>(frames_out) : 0;
  for (std::size_t f = 0; f < frames_out; ++f) {
    const auto at = static_cast<std::size_t>(voice.position);
    const std::size_t next = at + 1 == voice.frames ? 0 : at + 1;
    // At position 2.25 the blend is 0.25, so neighbours 100 and 200 give 125.
    const auto blend = static_cast<float>(voice.position - static_cast<double>(at));
    const float gain = voice.gain + ramp * static_cast<float>(f + 1);
    for (int c = 0; c < channels; ++c) {
      const float a = voice.samples[at * static_cast<std::size_t>(channels) + c];
      const float b = voice.samples[next * static_cast<std::size_t>(channels) + c];
      std::int16_t& sample = out[f * static_cast<std::size_t>(channels) + c];
      const float mixed = sample + (a + (b - a) * blend) * gain;
      sample = static_cast<std::int16_t>(std::clamp(mixed, -32768.0f, 32767.0f));
    }
    // The remainder copes with steps longer than the clip: with 3 frames, 2.5 + 8 = 10.5 wraps to
    // 1.5.
    voice.position = std::fmod(voice.position + voice.pitch, length);
  }
  voice.gain = voice.target;
}

}  // namespace

void mix_loops(std::span<std::int16_t> out, int channels, std::span<LoopVoice> voices) {
  if (channels <= 0) return;
  for (LoopVoice& voice : voices) {
    if (!voice.samples || voice.frames == 0) continue;
    mix_one(out, channels, voice);
  }
}

}  // namespace curb
