/*
 * Makes the audio source's fields settable from scene data and its two play operations callable by
 * name.
 */
#include "engine/audio/audio_schemas.h"

#include "engine/audio/audio_source.h"

namespace curb {

void register_audio_schemas(SchemaRegistry& registry) {
  registry.add<AudioSource>()
      .field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .op("Play", &AudioSource::Play)
      .op("PlayOneShot", &AudioSource::PlayOneShot);
}

}  // namespace curb
