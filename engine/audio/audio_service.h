#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/volume_settings.h"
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

// Music plays at the music volume, everything else at the effects volume.
enum class SoundKind { Effect, Music };

// A sound playing on until it is stopped: an engine note, tyres, music. Its
// volume is the one its object asked for, before the player's volumes.
struct LoopingSound {
  std::string clip;
  std::string path;
  float volume = 1;
  float pitch = 1;
  SoundKind kind = SoundKind::Effect;
  bool operator==(const LoopingSound&) const = default;
};

// The game's sounds: the clips of a folder, a backend that plays them, the
// record of what played and of the loops playing, which tests and the console
// read, and the player's volumes, kept in a file of their own when given one.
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

  // Starts `clip` looping for the object at `path`, or moves the one playing
  // there to this volume and pitch; false when the backend has no such clip.
  bool loop(const LoopingSound& sound);
  // Stops the loop of `clip` for the object at `path`, if one plays.
  void stop_loop(const std::string& clip, const std::string& path);
  // The loops playing, by path and then clip.
  std::vector<LoopingSound> loops() const;

  const Volumes& volumes() const { return volumes_; }
  // Applies at once, to the loops playing too, and saves them when a file is kept.
  void set_volumes(const Volumes& volumes);
  // Reads the player's volumes from `file` and saves every change there. A file
  // that is not there yet leaves the defaults; one that cannot be read is one
  // error line, and the defaults play.
  void keep_volumes_in(std::filesystem::path file);

 private:
  static constexpr std::size_t kKept = 1000;
  struct Voice {
    int id;
    LoopingSound sound;
  };
  using LoopKey = std::pair<std::string, std::string>;  // path, clip

  float heard(float volume, SoundKind kind) const;
  void send(const Voice& voice);

  Log& errors_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<std::string> clips_;
  std::deque<PlayedSound> played_;
  std::size_t unread_ = 0;
  std::map<LoopKey, Voice> loops_;
  int next_voice_ = 0;
  Volumes volumes_;
  std::filesystem::path volumes_file_;
};

// The runtime's audio service; a silent one is made on first use, so headless
// runs and tests need no setup.
AudioService& audio(Runtime& runtime);

enum class AudioOutput { Device, Silent };

// Gives the runtime its audio service (the sound device when asked for and it
// opens, else silent) with the clips of `sounds` loaded, and the mute key.
AudioService& start_audio(Runtime& runtime, AudioOutput output,
                          const std::filesystem::path& sounds);

}  // namespace curb
