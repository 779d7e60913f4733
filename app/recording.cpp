#include "app/recording.h"

#include <bit>
#include <cstring>

#include "app/game_settings.h"
#include "app/startup.h"
#include "engine/device/device.h"

namespace curb::app {
namespace {

class Fnv {
 public:
  void add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * 1099511628211ull;
  }
  void add(std::string_view text) {
    add(text.data(), text.size());
    add(text.size());
  }
  template <class T>
  void add(const T& value) {
    add(&value, sizeof value);
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ull;
};

std::string hex(std::uint64_t value) {
  static const char digits[] = "0123456789abcdef";
  std::string text(16, '0');
  for (int i = 15; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = digits[value & 15];
  return text;
}

nlohmann::json entries(const std::vector<PrefsStore::Entry>& prefs) {
  auto list = nlohmann::json::array();
  for (const auto& e : prefs)
    list.push_back({{"key", e.key}, {"type", e.type}, {"value", e.value}});
  return list;
}

RecordingStart start_from(const nlohmann::json& line) {
  RecordingStart start;
  start.version = line.at("version").get<std::string>();
  start.seed = line.at("seed").get<std::uint64_t>();
  start.frame_seconds = line.at("frame_seconds").get<double>();
  start.screen = {line.at("screen").at(0).get<int>(), line.at("screen").at(1).get<int>()};
  start.settings = line.at("settings");
  for (const auto& e : line.at("prefs")) {
    start.prefs.push_back({e.at("key").get<std::string>(), e.at("type").get<std::string>(),
                           e.at("value").get<std::string>()});
  }
  start.scene = line.value("scene", "");
  start.desktop = line.value("desktop", false);
  return start;
}

RecordedFrame frame_from(const nlohmann::json& line) {
  RecordedFrame frame;
  frame.digest = std::stoull(line.at("s").get<std::string>(), nullptr, 16);
  if (const auto a = line.find("a"); a != line.end()) {
    for (const auto& [name, value] : a->items()) frame.axes[name] = value.get<float>();
  }
  if (const auto b = line.find("b"); b != line.end()) frame.back_held = b->get<bool>();
  if (const auto t = line.find("t"); t != line.end()) {
    for (const auto& at : *t) frame.taps.emplace_back(at.at(0).get<float>(), at.at(1).get<float>());
  }
  if (const auto d = line.find("d"); d != line.end()) frame.seconds = d->get<double>();
  if (const auto w = line.find("w"); w != line.end()) {
    frame.screen = glm::ivec2(w->at(0).get<int>(), w->at(1).get<int>());
  }
  if (const auto c = line.find("c"); c != line.end()) {
    frame.commands = c->get<std::vector<std::string>>();
  }
  return frame;
}

}  // namespace

RecordingStart recording_start(Runtime& runtime, const Options& options) {
  RecordingStart start;
  start.version = version_text();
  start.seed = options.seed.value_or(1);
  if (const ManualClock* clock = runtime.manual_clock()) start.frame_seconds = clock->step();
  start.screen = device(runtime).screen_size();
  start.settings =
      read_settings(options.settings_file ? std::filesystem::path(*options.settings_file)
                                          : content_dir(options) / "settings.json");
  start.prefs = runtime.service<PrefsStore>().dump();
  start.scene = options.scene.value_or("");
  start.desktop = options.command == Command::Window;
  return start;
}

LogMarks log_marks(Runtime& runtime) {
  return {runtime.debug_log().count(), runtime.error_log().count()};
}

std::uint64_t state_digest(Runtime& runtime, const LogMarks& since) {
  Fnv fnv;
  fnv.add(std::string_view(runtime.scene_name()));
  fnv.add(runtime.time().frame());
  fnv.add(runtime.time().time());
  fnv.add(runtime.debug_log().count() - since.debug);
  fnv.add(runtime.error_log().count() - since.errors);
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
  out_ << line.dump() << std::endl;
}

void Recorder::command(std::string line) {
  commands_.push_back(std::move(line));
}

void Recorder::before_frame(Runtime& runtime) {
  pending_ = nlohmann::json::object();
  if (!commands_.empty()) pending_["c"] = std::exchange(commands_, {});
  if (const ManualClock* clock = runtime.manual_clock(); clock && clock->step() != frame_seconds_) {
    pending_["d"] = clock->step();
  }
  if (const glm::ivec2 s = device(runtime).screen_size(); s != screen_) {
    pending_["w"] = {s.x, s.y};
    screen_ = s;
  }
  const InputState& input = runtime.input();
  for (const auto& [name, value] : input.axes) {
    if (last_.axis(name) != value || !last_.axes.count(name)) pending_["a"][name] = value;
  }
  if (input.back_held != last_.back_held) pending_["b"] = input.back_held;
  for (const glm::vec2 at : input.taps) pending_["t"].push_back({at.x, at.y});
}

void Recorder::after_frame(Runtime& runtime) {
  pending_["s"] = hex(state_digest(runtime, marks_));
  out_ << pending_.dump() << std::endl;
  last_ = runtime.input();
}

Recording read_recording(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw RecordingError("--replay " + path + ": cannot open the file");
  Recording recording;
  std::string text;
  for (std::size_t number = 1; std::getline(in, text); ++number) {
    try {
      const auto line = nlohmann::json::parse(text);
      if (number == 1) {
        recording.start = start_from(line);
      } else {
        recording.frames.push_back(frame_from(line));
      }
    } catch (const std::exception& e) {
      throw RecordingError("--replay " + path + ": line " + std::to_string(number) +
                           " is not a recording's: " + e.what());
    }
  }
  if (recording.start.version.empty()) throw RecordingError("--replay " + path + ": empty file");
  return recording;
}

void apply(const RecordedFrame& frame, InputState& input) {
  for (const auto& [name, value] : frame.axes) input.axes[name] = value;
  if (frame.back_held) input.back_held = *frame.back_held;
  input.taps.insert(input.taps.end(), frame.taps.begin(), frame.taps.end());
}

}  // namespace curb::app
