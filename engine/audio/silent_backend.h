#pragma once

#include "engine/audio/audio_backend.h"

namespace curb {

// Plays nothing: headless runs, tests, and machines with no sound device. It
// still checks the clip files it is given, and takes any clip name, so tests of
// game code need no sound files.
class SilentBackend : public AudioBackend {
 public:
  const char* name() const override { return "silent"; }
  void load(const std::string& clip, const std::filesystem::path& file) override;
  bool play(const std::string&, float) override { return true; }
  bool loop(int, const std::string&, float, float) override { return true; }
  void stop_loop(int) override {}
};

}  // namespace curb
