/*
 * Ties a music loop to its object's visibility; stopping looks the loop up by clip name and path,
 * so both must match those used at the start.
 */
#include "engine/audio/music_track.h"

#include "engine/audio/audio_service.h"
#include "engine/core/runtime.h"

namespace curb {

void MusicTrack::on_shown() {
  if (clip.name.empty()) throw Fault("no music clip set");
  const LoopingSound tune{clip.name, object().path(), volume, 1, SoundKind::Music};
  if (!audio(runtime()).loop(tune)) throw Fault("no sound clip \"" + clip.name + "\"");
}

void MusicTrack::on_hidden() {
  audio(runtime()).stop_loop(clip.name, object().path());
}

}  // namespace curb
