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
  // Starts looping voice `voice` on clip `clip`, or changes the clip, volume
  // and pitch (1 as recorded, 2 an octave up) of the one playing; false when
  // there is no such clip.
  virtual bool loop(int voice, const std::string& clip, float volume, float pitch) = 0;
  // Fades looping voice `voice` out; one not playing is no error.
  virtual void stop_loop(int voice) = 0;
};

}  // namespace curb
