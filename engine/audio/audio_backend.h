#pragma once

#include <filesystem>
#include <string>

namespace curb {

// Where sounds go: the sound device, or nowhere.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // "sdl" or "silent", for the log and the console.
  virtual const char* name() const = 0;
  // Makes clip `clip` ready from a WAV file; a Fault names what is wrong.
  virtual void load(const std::string& clip, const std::filesystem::path& file) = 0;
  // Starts clip `clip` at `volume` (0 to 1); false when there is no such clip.
  virtual bool play(const std::string& clip, float volume) = 0;
};

}  // namespace curb
