/*
 * Parses each clip file just for the Fault a bad one raises.
 */
#include "engine/audio/silent_backend.h"

#include "engine/audio/wav_file.h"

namespace curb {

void SilentBackend::load(const std::string&, const std::filesystem::path& file) {
  read_wav(file);
}

}  // namespace curb
