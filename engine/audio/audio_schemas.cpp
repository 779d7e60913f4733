/*
 * Ties the names that scene data and bindings use to members of the audio components, so renaming
 * a string here changes what existing scenes must say. Sources and volume controls also get
 * operations; music tracks and show sounds have fields alone, since being shown or hidden drives
 * them.
 */
#include "engine/audio/audio_schemas.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/music_track.h"
#include "engine/audio/show_sound.h"
#include "engine/audio/volume_controls.h"

namespace curb {

void register_audio_schemas(SchemaRegistry& registry) {
  // The bound one-shot form takes just a clip name, so its volume scale stays at 1.
  registry.add<AudioSource>()
      .field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .op("Play", &AudioSource::Play)
      .op("PlayOneShot", &AudioSource::PlayOneShot);
  registry.add<MusicTrack>().field("clip", &MusicTrack::clip).field("volume", &MusicTrack::volume);
  registry.add<ShowSound>().field("clip", &ShowSound::clip).field("volume", &ShowSound::volume);
  registry.add<VolumeControls>()
      .field("music", &VolumeControls::music)
      .field("effects", &VolumeControls::effects)
      .field("step", &VolumeControls::step)
      .op("MusicDown", &VolumeControls::MusicDown)
      .op("MusicUp", &VolumeControls::MusicUp)
      .op("EffectsDown", &VolumeControls::EffectsDown)
      .op("EffectsUp", &VolumeControls::EffectsUp)
      .op("Mute", &VolumeControls::Mute);
}

}  // namespace curb
