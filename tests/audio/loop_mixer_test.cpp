/*
 * Mixes short hand-made clips into small buffers with mix_loops and compares the samples that come
 * out. One table covers pitch, wrap-around and gain on a mono clip; the other tests cover stereo
 * mixing with clipping and a voice without a clip.
 */
#include "engine/audio/loop_mixer.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace curb {
namespace {

// A mono clip of four frames: 0, 1000, 2000, 3000.
const std::vector<std::int16_t> kRamp = {0, 1000, 2000, 3000};

// The voice keeps a pointer into the clip, so the clip must outlive it. The frame count equals the
// sample count for mono alone.
LoopVoice voice_on(const std::vector<std::int16_t>& clip, float pitch, float gain, float target) {
  LoopVoice v;
  v.samples = clip.data();
  v.frames = clip.size();
  v.pitch = pitch;
  v.gain = gain;
  v.target = target;
  return v;
}

TEST(LoopMixer, ReadsTheClipAtItsPitchRoundTheLoopAndRampsItsGain) {
  struct Row {
    const char* what;
    float pitch;
    float gain, target;
    std::vector<std::int16_t> out;
  };
  const Row rows[] = {
      {"as recorded, and on round the end", 1, 1, 1, {0, 1000, 2000, 3000, 0, 1000}},
      {"an octave up skips every other frame", 2, 1, 1, {0, 2000, 0, 2000, 0, 2000}},
      {"half speed blends neighbours, and the last with the first",
       0.5f,
       1,
       1,
       {0, 500, 1000, 1500, 2000, 2500}},
      {"between the last frame and the first", 1.5f, 1, 1, {0, 1500, 3000, 500, 2000, 1500}},
      {"a gain change is spread over the buffer", 1, 0, 1, {0, 333, 1000, 2000, 0, 1000}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<std::int16_t> out(row.out.size(), 0);
    LoopVoice v = voice_on(kRamp, row.pitch, row.gain, row.target);
    mix_loops(out, 1, std::span(&v, 1));
    // At pitch 1.5 the sixth read is at 7.5, which wraps to 3.5: halfway between 3000 and 0, so
    // 1500.
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], row.out[i], 1) << i;
    EXPECT_FLOAT_EQ(v.gain, row.target);
  }
}

TEST(LoopMixer, AddsToWhatIsThereOnEveryChannelAndClipsTheSum) {
  const std::vector<std::int16_t> stereo = {30000, -30000, 30000, -30000};
  std::vector<std::int16_t> out = {10000, -10000, -100, 100};
  LoopVoice v = voice_on(stereo, 1, 1, 1);
  // Four interleaved samples are two stereo frames.
  v.frames = 2;
  mix_loops(out, 2, std::span(&v, 1));
  EXPECT_EQ(out, (std::vector<std::int16_t>{32767, -32768, 29900, -29900}));
}

TEST(LoopMixer, AVoiceWithNoClipAddsNothing) {
  std::vector<std::int16_t> out = {5, 6};
  LoopVoice v;
  // With a target above zero, silence must come from the missing clip.
  v.target = 1;
  mix_loops(out, 1, std::span(&v, 1));
  EXPECT_EQ(out, (std::vector<std::int16_t>{5, 6}));
}

}  // namespace
}  // namespace curb
