/*
 * Requests a one-shot at each showing, and turns an empty or refused clip into a Fault.
 */
#include "engine/audio/show_sound.h"

#include "engine/audio/audio_service.h"
#include "engine/core/runtime.h"

namespace curb {

void ShowSound::on_shown() {
  if (clip.name.empty()) throw Fault("no sound clip set");
  if (!audio(runtime()).play(clip.name, object().path(), volume, true)) {
    throw Fault("no sound clip \"" + clip.name + "\"");
  }
}

}  // namespace curb
