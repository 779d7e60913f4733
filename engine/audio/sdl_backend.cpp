#include "engine/audio/sdl_backend.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/loop_mixer.h"
#include "engine/audio/silent_backend.h"
#include "engine/audio/wav_file.h"
#include "engine/core/fault.h"

namespace curb {
namespace {

// Mono clips at 22050 Hz are what content/sounds holds; the device mixes them
// up to whatever it runs at.
constexpr int kRate = 22050;
constexpr int kChannelsOut = 2;
constexpr int kBufferFrames = 512;
// Enough voices for clicks, kicks and a few death cries at once.
constexpr int kVoices = 16;

// One-shots are the mixer's own channels; loops are mixed in after them, on
// the device's thread, so their pitch can follow a car's speed sample by sample.
class SdlBackend : public AudioBackend {
 public:
  explicit SdlBackend(int channels) : channels_(channels) {
    Mix_SetPostMix(&SdlBackend::mix_in, this);
  }
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;
  ~SdlBackend() override {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  const char* name() const override { return "sdl"; }

  void load(const std::string& clip, const std::filesystem::path& file) override {
    // The mixer takes more than WAV files; the game takes what the silent
    // backend takes.
    read_wav(file);
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) throw Fault(file.string() + ": " + Mix_GetError());
    auto [it, fresh] = chunks_.try_emplace(clip, chunk);
    if (!fresh) {
      forget_samples(it->second);
      Mix_FreeChunk(it->second);
      it->second = chunk;
    }
  }

  bool play(const std::string& clip, float volume) override {
    auto it = chunks_.find(clip);
    if (it == chunks_.end()) return false;
    // With every voice busy the sound is dropped, as a crowded mixer would.
    const int voice = Mix_PlayChannel(-1, it->second, 0);
    if (voice >= 0) Mix_Volume(voice, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    return true;
  }

  bool loop(int voice, const std::string& clip, float volume, float pitch) override {
    auto it = chunks_.find(clip);
    if (it == chunks_.end()) return false;
    const Mix_Chunk* chunk = it->second;
    std::lock_guard lock(mutex_);
    auto playing = std::find(ids_.begin(), ids_.end(), voice);
    if (playing == ids_.end()) {
      ids_.push_back(voice);
      voices_.push_back({});
      playing = ids_.end() - 1;
    }
    LoopVoice& v = voices_[static_cast<std::size_t>(playing - ids_.begin())];
    const auto* samples = reinterpret_cast<const std::int16_t*>(chunk->abuf);
    if (v.samples != samples) {
      v.samples = samples;
      v.frames = chunk->alen / sizeof(std::int16_t) / static_cast<std::size_t>(channels_);
      v.position = 0;
    }
    v.target = std::clamp(volume, 0.0f, 1.0f);
    v.pitch = std::clamp(pitch, 0.05f, 8.0f);
    return true;
  }

  void stop_loop(int voice) override {
    std::lock_guard lock(mutex_);
    const auto playing = std::find(ids_.begin(), ids_.end(), voice);
    if (playing == ids_.end()) return;
    // It fades over the next buffer and then goes.
    voices_[static_cast<std::size_t>(playing - ids_.begin())].target = 0;
    *playing = kFading;
  }

 private:
  static constexpr int kFading = -1;

  // A clip loaded again takes its loops with its old samples.
  void forget_samples(const Mix_Chunk* chunk) {
    std::lock_guard lock(mutex_);
    for (LoopVoice& v : voices_) {
      if (v.samples == reinterpret_cast<const std::int16_t*>(chunk->abuf)) v = {};
    }
  }

  static void mix_in(void* self, Uint8* stream, int bytes) {
    static_cast<SdlBackend*>(self)->mix(stream, bytes);
  }

  void mix(Uint8* stream, int bytes) {
    std::lock_guard lock(mutex_);
    std::span out(reinterpret_cast<std::int16_t*>(stream),
                  static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
    mix_loops(out, channels_, voices_);
    for (std::size_t i = ids_.size(); i-- > 0;) {
      if (ids_[i] != kFading) continue;
      ids_.erase(ids_.begin() + static_cast<std::ptrdiff_t>(i));
      voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }

  const int channels_;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  std::mutex mutex_;
  std::vector<int> ids_;
  std::vector<LoopVoice> voices_;
};

std::unique_ptr<AudioBackend> silent_because(Log& errors, const std::string& why) {
  errors.write("[engine] audio: no sound device (" + why + "); playing silently");
  return std::make_unique<SilentBackend>();
}

}  // namespace

std::unique_ptr<AudioBackend> open_sound_device(Log& errors) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return silent_because(errors, SDL_GetError());
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannelsOut, kBufferFrames) != 0) {
    std::string why = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return silent_because(errors, why);
  }
  Mix_AllocateChannels(kVoices);
  int rate = 0;
  int channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  return std::make_unique<SdlBackend>(channels);
}

}  // namespace curb
