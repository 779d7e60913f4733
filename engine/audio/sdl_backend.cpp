#include "engine/audio/sdl_backend.h"

#include <cmath>
#include <string>
#include <unordered_map>

#include <SDL.h>
#include <SDL_mixer.h>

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

class SdlBackend : public AudioBackend {
 public:
  SdlBackend() = default;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;
  ~SdlBackend() override {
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

 private:
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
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
  return std::make_unique<SdlBackend>();
}

}  // namespace curb
