#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/input.h"
#include "engine/core/runtime.h"
#include "engine/prefs/prefs_store.h"

namespace curb::app {

// What a run starts from: with the content, all a replay needs to play it again.
struct RecordingStart {
  std::string version;
  std::uint64_t seed = 1;
  double frame_seconds = 1.0 / 60;
  // The screen the taps were made on, in pixels.
  glm::ivec2 screen{800, 480};
  nlohmann::json settings;
  std::vector<PrefsStore::Entry> prefs;
};

// One frame of a recorded run: what changed in the control state before it,
// and a digest of the game's state after it.
struct RecordedFrame {
  std::map<std::string, float, std::less<>> axes;
  std::optional<bool> back_held;
  std::vector<glm::vec2> taps;
  std::uint64_t digest = 0;
};

struct Recording {
  RecordingStart start;
  std::vector<RecordedFrame> frames;
};

// A digest of what a frame left behind: the scene, the time, every object's
// name, shown flag and place, and how many lines each log holds. Two runs that
// part ways differ in it on the first frame they do.
std::uint64_t state_digest(Runtime& runtime);

// Writes a run as it goes, one JSON line for the start and one a frame, flushed
// as written so a run cut short still leaves its frames.
class Recorder {
 public:
  // A RecordingError when the file cannot be written.
  Recorder(const std::string& path, const RecordingStart& start);

  // Before a frame: the control state as it will be read.
  void before_frame(const InputState& input);
  // After it: the digest, and the control state the frame left.
  void after_frame(Runtime& runtime);

 private:
  std::ofstream out_;
  InputState last_;
  nlohmann::json pending_;
};

class RecordingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A RecordingError naming the file and the line that is not a recording.
Recording read_recording(const std::string& path);

// Sets what the frame changed onto the control state.
void apply(const RecordedFrame& frame, InputState& input);

}  // namespace curb::app
