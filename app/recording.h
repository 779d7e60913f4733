#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "app/options.h"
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
  // The scene the run started in; empty for the manifest's first.
  std::string scene;
  // Played in the window, where links go to the desktop, and headless, where
  // each one taken is an error line.
  bool desktop = false;
};

// What `runtime`, started with `options`, starts from now: its store as it is
// before the first scene loads.
RecordingStart recording_start(Runtime& runtime, const Options& options);

// One frame of a recorded run: what changed in the control state before it,
// and a digest of the game's state after it. A window's frames last what the
// wall clock gave them and its screen may change size; the console's lines
// that change the game other than through the controls run before the frame.
struct RecordedFrame {
  std::map<std::string, float, std::less<>> axes;
  std::optional<bool> back_held;
  std::vector<glm::vec2> taps;
  std::optional<double> seconds;
  std::optional<glm::ivec2> screen;
  std::vector<std::string> commands;
  std::uint64_t digest = 0;
};

struct Recording {
  RecordingStart start;
  std::vector<RecordedFrame> frames;
};

// How many lines each log held when a recorded run began; the digests of their
// text start there too. The digest reads the lines written since: what a
// window's sound device says while it starts is no part of the game.
struct LogMarks {
  std::size_t debug = 0;
  std::size_t errors = 0;
};
LogMarks log_marks(Runtime& runtime);

// A digest of what a frame left behind: the scene, the time, every object's
// name, shown flag and place, and the lines each log holds beyond `since`,
// their text with them. Two runs that part ways differ in it on the first frame
// they do.
std::uint64_t state_digest(Runtime& runtime, const LogMarks& since);

// Writes a run as it goes, one JSON line for the start and one a frame, flushed
// as written so a run cut short still leaves its frames.
class Recorder {
 public:
  // A RecordingError when the file cannot be written.
  Recorder(const std::string& path, const RecordingStart& start, Runtime& runtime);

  // A console line to run again before the next frame.
  void command(std::string line);
  // Before a frame: the control state as it will be read, the frame's length
  // on the manual clock and the screen's size.
  void before_frame(Runtime& runtime);
  // After it: the digest, and the control state the frame left.
  void after_frame(Runtime& runtime);

 private:
  std::ofstream out_;
  LogMarks marks_;
  double frame_seconds_;
  glm::ivec2 screen_;
  InputState last_;
  nlohmann::json pending_;
  std::vector<std::string> commands_;
};

class RecordingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The longest line a recording may have (its first holds the settings), and the most frames:
// past them a file is no recording, and reading it would only fill the memory.
inline constexpr std::size_t kMaxRecordingLine = 16u << 20;
inline constexpr std::size_t kMaxRecordedFrames = 4'000'000;

// A RecordingError naming the file, the line and the field that is not a recording's.
Recording read_recording(const std::string& path);

// Sets what the frame changed onto the control state.
void apply(const RecordedFrame& frame, InputState& input);

}  // namespace curb::app
