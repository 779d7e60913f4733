#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/log.h"

namespace curb {

class Runtime;

// One sound that was played: the clip, the path of the object whose audio
// source played it, the volume, and whether it was a one-shot.
struct PlayedSound {
  std::string clip;
  std::string path;
  float volume = 1;
  bool one_shot = false;
  bool operator==(const PlayedSound&) const = default;
};

// The game's sounds: the clips of a folder, a backend that plays them, and the
// record of what played, which tests and the console read.
class AudioService {
 public:
  AudioService(Log& errors, std::unique_ptr<AudioBackend> backend);

  AudioBackend& backend() { return *backend_; }

  // Loads every .wav file of `folder` as the clip named after the file. A file
  // that does not load is one error line and is left out. Returns how many loaded.
  std::size_t load_folder(const std::filesystem::path& folder);
  // The clips loaded, in name order.
  const std::vector<std::string>& clips() const { return clips_; }

  // Plays `clip` for the object at `path`; false (nothing played, nothing
  // recorded) when the backend has no such clip.
  bool play(const std::string& clip, const std::string& path, float volume, bool one_shot);

  // The newest sounds played, oldest first, and a reading cursor over them.
  const std::deque<PlayedSound>& played() const { return played_; }
  std::vector<PlayedSound> take_played();

 private:
  static constexpr std::size_t kKept = 1000;

  Log& errors_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<std::string> clips_;
  std::deque<PlayedSound> played_;
  std::size_t unread_ = 0;
};

// The runtime's audio service; a silent one is made on first use, so headless
// runs and tests need no setup.
AudioService& audio(Runtime& runtime);

enum class AudioOutput { Device, Silent };

// Gives the runtime its audio service (the sound device when asked for and it
// opens, else silent) with the clips of `sounds` loaded.
AudioService& start_audio(Runtime& runtime, AudioOutput output,
                          const std::filesystem::path& sounds);

}  // namespace curb
