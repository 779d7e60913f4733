/*
 * Stands between game objects and a sound backend, scaling each requested volume by the player's
 * settings on the way through. One-shot and source plays go into a bounded history, while loops
 * are kept in a map by path and clip so a later request updates the same backend voice. Both
 * records hold the volume as requested, which lets a change of settings be reapplied to running
 * loops. The free functions at the end attach the service to a runtime, either on first use or at
 * start-up with a folder of clips.
 */
#include "engine/audio/audio_service.h"

#include <algorithm>
#include <exception>

#include "engine/audio/mute_key.h"
#include "engine/audio/sdl_backend.h"
#include "engine/audio/silent_backend.h"
#include "engine/core/runtime.h"

namespace curb {

AudioService::AudioService(Log& errors, std::unique_ptr<AudioBackend> backend)
    : errors_(errors), backend_(std::move(backend)) {}

std::size_t AudioService::load_folder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().extension() == ".wav") files.push_back(entry.path());
  }
  if (ec) {
    errors_.write("[engine] audio: cannot read " + folder.string() + ": " + ec.message());
    return 0;
  }
  // Directory order is unspecified, so sorting makes the load order and any error lines
  // repeatable.
  std::sort(files.begin(), files.end());
  std::size_t loaded = 0;
  for (const auto& file : files) {
    const std::string name = file.stem().string();
    try {
      backend_->load(name, file);
    } catch (const std::exception& e) {
      errors_.write("[engine] audio: cannot load " + file.string() + ": " + e.what());
      continue;
    }
    // A name loaded a second time still counts as loaded but keeps its single entry. Inserting at
    // the upper bound keeps `clips_` sorted, which the binary search relies on.
    if (!std::binary_search(clips_.begin(), clips_.end(), name)) {
      clips_.insert(std::upper_bound(clips_.begin(), clips_.end(), name), name);
    }
    ++loaded;
  }
  return loaded;
}

// A muted play still reaches the backend, at volume 0, and is recorded with the volume asked for.
bool AudioService::play(const std::string& clip, const std::string& path, float volume,
                        bool one_shot) {
  if (!backend_->play(clip, heard(volume, SoundKind::Effect))) return false;
  played_.push_back(PlayedSound{clip, path, volume, one_shot});
  // Capping both counts keeps `unread_` from exceeding the size of `played_`, which take_played
  // needs for its iterator arithmetic. After 1200 plays with no read, both stand at 1000 and the
  // oldest 200 are gone.
  if (unread_ < kKept) ++unread_;
  if (played_.size() > kKept) played_.pop_front();
  return true;
}

std::vector<PlayedSound> AudioService::take_played() {
  std::vector<PlayedSound> fresh(played_.end() - static_cast<long>(unread_), played_.end());
  unread_ = 0;
  return fresh;
}

bool AudioService::loop(const LoopingSound& sound) {
  const LoopKey key{sound.path, sound.clip};
  auto it = loops_.find(key);
  if (it != loops_.end()) {
    // An object may repeat the same request every frame; an identical one costs no backend call.
    if (it->second.sound == sound) return true;
    it->second.sound = sound;
    send(it->second);
    return true;
  }
  // The id is used up only when the backend accepts the loop, so a refused clip leaves no entry
  // and the next attempt gets the same id. Ids of stopped loops are not handed out again.
  Voice voice{next_voice_, sound};
  if (!backend_->loop(voice.id, sound.clip, heard(sound.volume, sound.kind), sound.pitch)) {
    return false;
  }
  ++next_voice_;
  loops_.emplace(key, std::move(voice));
  return true;
}

void AudioService::stop_loop(const std::string& clip, const std::string& path) {
  const auto it = loops_.find(LoopKey{path, clip});
  if (it == loops_.end()) return;
  backend_->stop_loop(it->second.id);
  loops_.erase(it);
}

std::vector<LoopingSound> AudioService::loops() const {
  std::vector<LoopingSound> out;
  for (const auto& [key, voice] : loops_) out.push_back(voice.sound);
  return out;
}

// Unchanged volumes return early, without a backend call or a file write. The new values are
// stored before the loops are resent because heard() reads them, and a failed save leaves them in
// force.
void AudioService::set_volumes(const Volumes& volumes) {
  if (volumes == volumes_) return;
  volumes_ = volumes;
  for (const auto& [key, voice] : loops_) send(voice);
  if (volumes_file_.empty()) return;
  std::string error;
  if (!write_volumes(volumes_file_, volumes_, error)) errors_.write("[engine] audio: " + error);
}

// Loops already playing are not resent here, so the volumes read apply to sounds started or
// changed afterwards. The path is kept even when reading fails, so the next change of volume
// writes to it.
void AudioService::keep_volumes_in(std::filesystem::path file) {
  std::string error;
  if (auto read = read_volumes(file, error)) {
    volumes_ = *read;
  } else if (!error.empty()) {
    errors_.write("[engine] audio: " + error + "; playing at the usual volumes");
  }
  volumes_file_ = std::move(file);
}

// Mute overrides both settings without altering them. Otherwise the two factors multiply: music
// asked for at 0.5 with the music volume at 0.8 is sent at 0.4.
float AudioService::heard(float volume, SoundKind kind) const {
  if (volumes_.muted) return 0;
  return volume * (kind == SoundKind::Music ? volumes_.music : volumes_.effects);
}

void AudioService::send(const Voice& voice) {
  backend_->loop(voice.id, voice.sound.clip, heard(voice.sound.volume, voice.sound.kind),
                 voice.sound.pitch);
}

AudioService& audio(Runtime& runtime) {
  if (auto* service = runtime.find_service<AudioService>()) return *service;
  return runtime.provide(
      std::make_unique<AudioService>(runtime.error_log(), std::make_unique<SilentBackend>()));
}

AudioService& start_audio(Runtime& runtime, AudioOutput output,
                          const std::filesystem::path& sounds) {
  auto backend = output == AudioOutput::Device ? open_sound_device(runtime.error_log())
                                               : std::make_unique<SilentBackend>();
  AudioService& service =
      runtime.provide(std::make_unique<AudioService>(runtime.error_log(), std::move(backend)));
  service.load_folder(sounds);
  watch_mute_key(runtime);
  return service;
}

}  // namespace curb
