#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/core/log.h"

namespace curb {

// The sound device through SDL2_mixer when it opens; otherwise a silent backend
// and one line on `errors` saying why. No sound device is never an error.
std::unique_ptr<AudioBackend> open_sound_device(Log& errors);

}  // namespace curb
