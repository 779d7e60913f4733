/*
 * Writes a run as lines of JSON and reads such a file back. The first line holds the starting
 * conditions; each later line is one frame, with the input that changed before it and a digest of
 * the game's state after it. Recorder must be called in the order before_frame, the frame,
 * after_frame, since the first fills the pending line that the last completes and writes.
 * read_recording parses those lines and reports a bad one by number, and `apply` lays a frame's
 * input over the current one.
 */
#include "app/recording.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/game_settings.h"
#include "app/startup.h"
#include "engine/device/device.h"

namespace curb::app {
namespace {

// 64-bit FNV-1a: each byte is xored in, then the hash is multiplied, wrapping at 64 bits. The
// order of the calls matters, and changing it or the constants makes digests already recorded stop
// matching.
class Fnv {
 public:
  void add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * 1099511628211ull;
  }
  // The length follows the bytes to keep neighbours apart: without it "ab" then "c" would hash
  // like "a" then "bc".
  void add(std::string_view text) {
    add(text.data(), text.size());
    add(text.size());
  }
  // Hashes the value as it lies in memory, so T must hold no pointers or padding. A std::string
  // would pick this overload and hash its internals, which is why state_digest wraps names in
  // string_view.
  template <class T>
  void add(const T& value) {
    add(&value, sizeof value);
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ull;
};

// Fills from the last digit, four bits at a time, and keeps leading zeros: 255 gives
// "00000000000000ff". digest_from insists on the 16 digits.
std::string hex(std::uint64_t value) {
  static const char digits[] = "0123456789abcdef";
  std::string text(16, '0');
  for (int i = 15; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = digits[value & 15];
  return text;
}

// entry_from reads these three keys back, so the names must change in both.
nlohmann::json entries(const std::vector<PrefsStore::Entry>& prefs) {
  auto list = nlohmann::json::array();
  for (const auto& e : prefs)
    list.push_back({{"key", e.key}, {"type", e.type}, {"value", e.value}});
  return list;
}

// What is wrong with one field of a line, and which field.
struct BadField {
  // Empty when the line as a whole is at fault; read_recording then leaves the field out of its
  // message.
  std::string field;
  std::string expected;
};

// The value under `field`, read as T; a BadField naming it otherwise.
template <class T>
T field_of(const nlohmann::json& line, const std::string& field, const char* expected) {
  // A line that is not an object gets end(), so it is reported like a missing field.
  const auto at = line.is_object() ? line.find(field) : line.end();
  try {
    if (at != line.end()) return at->get<T>();
  } catch (const nlohmann::json::exception&) {
  }
  throw BadField{field, expected};
}

// Every byte of `text` read as a number of the type, or a BadField. No store holds a NaN.
template <class T>
void check_number(std::string_view text, const std::string& field, const char* expected) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars reports a value out of the type's range, such as 1e99 for a float; `value != value`
  // is true for a NaN alone.
  if (error != std::errc() || end != text.data() + text.size() || text.empty() || value != value) {
    throw BadField{field, expected};
  }
}

// `field` is the entry's place in the line: a bad number in the fourth entry is reported as
// "prefs/3/value". Numbers are checked but stay text in the entry.
PrefsStore::Entry entry_from(const nlohmann::json& e, const std::string& field) {
  PrefsStore::Entry entry{field_of<std::string>(e, "key", "a text"),
                          field_of<std::string>(e, "type", "int, float or string"),
                          field_of<std::string>(e, "value", "a text")};
  const std::string value = field + "/value";
  if (entry.type == "int") {
    check_number<int>(entry.value, value, "an integer, as a text");
  } else if (entry.type == "float") {
    check_number<float>(entry.value, value, "a number, as a text");
  } else if (entry.type != "string") {
    throw BadField{field + "/type", "int, float or string"};
  }
  return entry;
}

RecordingStart start_from(const nlohmann::json& line) {
  RecordingStart start;
  start.version = field_of<std::string>(line, "version", "the version of the game that recorded");
  if (start.version.empty()) throw BadField{"version", "the version of the game that recorded"};
  start.seed = field_of<std::uint64_t>(line, "seed", "a whole number");
  start.frame_seconds = field_of<double>(line, "frame_seconds", "a number");
  const auto screen = field_of<std::array<int, 2>>(line, "screen", "[width, height] in pixels");
  start.screen = {screen[0], screen[1]};
  start.settings = field_of<nlohmann::json>(line, "settings", "the settings");
  const auto prefs = field_of<nlohmann::json::array_t>(line, "prefs", "a list of stored values");
  for (std::size_t i = 0; i < prefs.size(); ++i) {
    start.prefs.push_back(entry_from(prefs[i], "prefs/" + std::to_string(i)));
  }
  // Recorder leaves these two out when empty or false, so their absence is not an error.
  start.scene = line.value("scene", "");
  start.desktop = line.value("desktop", false);
  return start;
}

std::uint64_t digest_from(const std::string& text) {
  std::uint64_t digest = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), digest, 16);
  // "ff" parses as a number but is refused for its length, so a digest cut short does not pass.
  if (error != std::errc() || end != text.data() + text.size() || text.size() != 16) {
    throw BadField{"s", "the frame's digest, 16 hexadecimal digits"};
  }
  return digest;
}

// The digest is required; the other keys are optional, because Recorder writes them when there is
// something to tell. An absent one leaves its field at the default.
RecordedFrame frame_from(const nlohmann::json& line) {
  RecordedFrame frame;
  frame.digest = digest_from(field_of<std::string>(line, "s", "the frame's digest"));
  using Axes = std::map<std::string, float, std::less<>>;
  if (line.contains("a")) frame.axes = field_of<Axes>(line, "a", "axes by name, each a number");
  if (line.contains("b")) frame.back_held = field_of<bool>(line, "b", "true or false");
  if (line.contains("t")) {
    for (const auto& at : field_of<std::vector<std::array<float, 2>>>(line, "t", "taps [x, y]")) {
      frame.taps.emplace_back(at[0], at[1]);
    }
  }
  // From here a wrong type throws the JSON library's own exception, which read_recording reports
  // with the line number and the library's message.
  if (const auto d = line.find("d"); d != line.end()) frame.seconds = d->get<double>();
  if (const auto w = line.find("w"); w != line.end()) {
    frame.screen = glm::ivec2(w->at(0).get<int>(), w->at(1).get<int>());
  }
  if (const auto c = line.find("c"); c != line.end()) {
    frame.commands = c->get<std::vector<std::string>>();
  }
  return frame;
}

// The next line of `in` into `text`, without its end; false at the end of the file. A line
// longer than any a recording writes ends the reading: a file that is no recording (a device
// that never ends a line) is not read until memory runs out.
bool next_line(std::istream& in, std::string& text) {
  text.clear();
  // `c` is an int so that the end of the file stays distinct from a byte of value 255.
  for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
    if (c == '\n') return true;
    if (text.size() >= kMaxRecordingLine) throw BadField{"", "a line shorter than 16 MiB"};
    text += static_cast<char>(c);
  }
  // A last line without a line break still counts; after a final line break nothing is left and
  // reading ends.
  return !text.empty();
}

}  // namespace

// Call it before the first scene loads: the store is copied as it is now, and what the game writes
// later would otherwise pass for its starting state.
RecordingStart recording_start(Runtime& runtime, const Options& options) {
  RecordingStart start;
  start.version = version_text();
  start.seed = options.seed.value_or(1);
  if (const ManualClock* clock = runtime.manual_clock()) start.frame_seconds = clock->step();
  start.screen = device(runtime).screen_size();
  // The settings go into the recording whole, not as a path, so later edits to the file do not
  // reach it.
  start.settings =
      read_settings(options.settings_file ? std::filesystem::path(*options.settings_file)
                                          : content_dir(options) / "settings.json");
  start.prefs = runtime.service<PrefsStore>().dump();
  start.scene = options.scene.value_or("");
  start.desktop = options.command == Command::Window;
  return start;
}

// The counts let state_digest leave out lines logged earlier: with a mark of 3 and a count of 5,
// it hashes 2.
LogMarks log_marks(Runtime& runtime) {
  runtime.debug_log().start_text_digest();
  runtime.error_log().start_text_digest();
  return {runtime.debug_log().count(), runtime.error_log().count()};
}

// Positions and time are hashed bit for bit, so a difference in the last bit changes the digest.
// The order of the objects counts too. Other object state shows up as far as it alters a name, an
// active flag, a position or the logs.
std::uint64_t state_digest(Runtime& runtime, const LogMarks& since) {
  Fnv fnv;
  fnv.add(std::string_view(runtime.scene_name()));
  fnv.add(runtime.time().frame());
  fnv.add(runtime.time().time());
  fnv.add(runtime.debug_log().count() - since.debug);
  fnv.add(runtime.error_log().count() - since.errors);
  fnv.add(runtime.debug_log().text_digest());
  fnv.add(runtime.error_log().text_digest());
  runtime.for_each_object([&](SceneObject& o) {
    fnv.add(std::string_view(o.name()));
    fnv.add(o.active_self());
    const glm::vec3 p = o.position();
    fnv.add(p.x);
    fnv.add(p.y);
    fnv.add(p.z);
  });
  return fnv.value();
}

// Taking the marks also starts the logs' text digests, so build the recorder before the frames it
// is to cover.
Recorder::Recorder(const std::string& path, const RecordingStart& start, Runtime& runtime)
    : out_(path),
      marks_(log_marks(runtime)),
      frame_seconds_(start.frame_seconds),
      screen_(start.screen) {
  if (!out_) throw RecordingError("--record " + path + ": cannot open the file to write");
  nlohmann::ordered_json line;
  line["version"] = start.version;
  line["seed"] = start.seed;
  line["frame_seconds"] = start.frame_seconds;
  line["screen"] = {start.screen.x, start.screen.y};
  line["settings"] = start.settings;
  line["prefs"] = entries(start.prefs);
  if (!start.scene.empty()) line["scene"] = start.scene;
  if (start.desktop) line["desktop"] = true;
  // std::endl flushes, here and after each frame, so a run that dies leaves the frames it finished
  // in the file.
  out_ << line.dump() << std::endl;
}

// Held until the next before_frame, which writes the waiting commands with that frame in the order
// given.
void Recorder::command(std::string line) {
  commands_.push_back(std::move(line));
}

void Recorder::before_frame(Runtime& runtime) {
  pending_ = nlohmann::json::object();
  if (!commands_.empty()) pending_["c"] = std::exchange(commands_, {});
  // Compared with the starting step, which is not updated: after a change from 1/60 to 0.5, each
  // frame at 0.5 carries "d". The screen size below is compared with the last one written, so "w"
  // appears once a change.
  if (const ManualClock* clock = runtime.manual_clock(); clock && clock->step() != frame_seconds_) {
    pending_["d"] = clock->step();
  }
  if (const glm::ivec2 s = device(runtime).screen_size(); s != screen_) {
    pending_["w"] = {s.x, s.y};
    screen_ = s;
  }
  const InputState& input = runtime.input();
  for (const auto& [name, value] : input.axes) {
    // The second test writes an axis on its first appearance whatever its value, so that `apply`
    // creates the name as well.
    if (last_.axis(name) != value || !last_.axes.count(name)) pending_["a"][name] = value;
  }
  if (input.back_held != last_.back_held) pending_["b"] = input.back_held;
  // Taps are written in full, not as a difference from the last frame.
  for (const glm::vec2 at : input.taps) pending_["t"].push_back({at.x, at.y});
}

void Recorder::after_frame(Runtime& runtime) {
  pending_["s"] = hex(state_digest(runtime, marks_));
  out_ << pending_.dump() << std::endl;
  // Copied after the frame, so changes the frame itself made to the input are not written next
  // time as if they came from outside.
  last_ = runtime.input();
}

Recording read_recording(const std::string& path) {
  const std::string shown = "--replay " + path;
  std::error_code ec;
  // Opening a folder as a stream can succeed on Linux and fail at the first read, which would look
  // like an empty file.
  if (std::filesystem::is_directory(path, ec)) throw RecordingError(shown + ": is a folder");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw RecordingError(shown + ": cannot open the file");
  Recording recording;
  std::string text;
  std::size_t number = 1;
  try {
    for (; next_line(in, text); ++number) {
      // The extra one is the first line, which is not a frame.
      if (number > kMaxRecordedFrames + 1) throw BadField{"", "at most 4,000,000 frames"};
      const auto line = nlohmann::json::parse(text);
      if (number == 1) {
        recording.start = start_from(line);
      } else {
        recording.frames.push_back(frame_from(line));
      }
    }
  } catch (const BadField& bad) {
    const std::string field = bad.field.empty() ? "" : " field " + bad.field;
    throw RecordingError(shown + ": line " + std::to_string(number) + field +
                         " is not a recording's: expected " + bad.expected);
  } catch (const nlohmann::json::exception& e) {
    throw RecordingError(shown + ": line " + std::to_string(number) +
                         " is not a recording's: " + e.what());
  }
  // `number` moves on after each line read, so in the handlers above it is the line at fault, and
  // 1 here means there was none. A first line without frames is accepted.
  if (number == 1) throw RecordingError(shown + ": empty file");
  return recording;
}

// Axes the frame does not name keep their value, as does the back key when absent; taps are added
// to those already there. The frame's time, screen size and commands are not applied here.
void apply(const RecordedFrame& frame, InputState& input) {
  for (const auto& [name, value] : frame.axes) input.axes[name] = value;
  if (frame.back_held) input.back_held = *frame.back_held;
  input.taps.insert(input.taps.end(), frame.taps.begin(), frame.taps.end());
}

}  // namespace curb::app
