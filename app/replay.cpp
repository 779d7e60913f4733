#include "app/replay.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/console/console.h"
#include "app/recording.h"
#include "app/start_scene.h"
#include "app/startup.h"
#include "engine/core/scratch_folder.h"
#include "engine/device/device.h"
#include "engine/scene/scene_loader.h"

namespace curb::app {
namespace {

void fill_store(PrefsStore& store, const std::vector<PrefsStore::Entry>& entries) {
  for (const auto& e : entries) {
    if (e.type == "int") {
      store.set_int(e.key, std::stoi(e.value));
    } else if (e.type == "float") {
      store.set_float(e.key, std::stof(e.value));
    } else {
      store.set_string(e.key, e.value);
    }
  }
}

// A console line as it ran before this frame. `load` ran the frame of its
// switch itself, and the recording holds that frame as the next one: here the
// scene is only asked for. What a line answers was answered when recorded.
void run_again(console::Console& console, Runtime& runtime, const std::string& line) {
  console::Args args(line);
  if (args.next() != "load") {
    console.handle(line);
    return;
  }
  runtime.service<SceneLoader>().load(args.word("scene name"));
}

nlohmann::json dump_of(const PrefsStore& store) {
  auto list = nlohmann::json::array();
  for (const auto& e : store.dump())
    list.push_back({{"key", e.key}, {"type", e.type}, {"value", e.value}});
  return list;
}

// The settings are the recording's, written to a scratch file that is gone once the replay
// ends: a fault in them names the recording's line instead.
std::unique_ptr<Runtime> start_with_recorded_settings(const Options& o, const RecordingStart& start,
                                                      const std::string& recording) {
  try {
    return start_runtime(o, std::make_unique<ManualClock>(start.frame_seconds));
  } catch (const StartupError& e) {
    const std::string scratch = "settings " + *o.settings_file;
    std::string what = e.what();
    if (what.rfind(scratch, 0) != 0) throw;
    throw StartupError("--replay " + recording + ": line 1 field settings" +
                       what.substr(scratch.size()));
  }
}

}  // namespace

int run_replay(const Options& options, const WindowRunner& window) {
  const Recording recording = read_recording(*options.replay_file);
  const RecordingStart& start = recording.start;
  ScratchFolder scratch("curbstone", ScratchFolder::OnSignal::Removed);
  Options o = options;
  if (o.prefs_file && std::filesystem::exists(*o.prefs_file)) {
    throw StartupError("--replay plays on a fresh store: " + *o.prefs_file + " is there already");
  }
  if (!o.prefs_file) {
    o.prefs_file = scratch.file("prefs.db");
    o.scratch_prefs = true;
  }
  o.settings_file = scratch.file("settings.json");
  std::ofstream(*o.settings_file) << start.settings.dump();
  o.seed = start.seed;
  if (o.window_size) o.window_size = std::pair{start.screen.x, start.screen.y};

  auto runtime = start_with_recorded_settings(o, start, *options.replay_file);
  Runtime& rt = *runtime;
  // The links a person opened went to the desktop; here they go nowhere.
  if (start.desktop)
    rt.provide(std::make_unique<Device>(rt, [](const std::string&) { return true; }));
  fill_store(rt.service<PrefsStore>(), start.prefs);
  const LogMarks marks = log_marks(rt);
  device(rt).set_screen_size(start.screen.x, start.screen.y);
  if (start.version != version_text()) {
    std::cerr << "curbstone: recorded by " << start.version << ", replayed by " << version_text()
              << '\n';
  }
  o.scene = start.scene.empty() ? std::nullopt : std::optional(start.scene);
  if (!load_start_scene(rt, o)) return kExitFailed;

  console::Console console(rt);
  std::size_t next = 0;
  bool parted = false;
  // Before each frame what the player did then: the console's lines, the
  // frame's length, the screen and the controls.
  const auto play = [&](const RecordedFrame& frame) {
    for (const std::string& line : frame.commands) run_again(console, rt, line);
    rt.manual_clock()->set_frame_seconds(frame.seconds.value_or(start.frame_seconds));
    if (frame.screen) device(rt).set_screen_size(frame.screen->x, frame.screen->y);
    apply(frame, rt.input());
  };
  const FrameHooks hooks{[&] {
                           if (next >= recording.frames.size()) return false;
                           play(recording.frames[next]);
                           return true;
                         },
                         [&] {
                           if (state_digest(rt, marks) != recording.frames[next].digest) {
                             parted = true;
                             return false;
                           }
                           ++next;
                           return true;
                         }};
  if (o.window_size) {
    if (const int code = window(rt, o, hooks); code != kExitOk) return code;
  } else {
    run_frames(rt, hooks);
  }
  if (parted) {
    std::cerr << "curbstone: the recording no longer matches this game at frame "
              << rt.time().frame() << " (scene \"" << rt.scene_name()
              << "\"): the game went another way there than when it was recorded\n";
    return kExitFailed;
  }
  nlohmann::ordered_json end;
  end["replayed"] = next;
  end["of"] = recording.frames.size();
  end["frame"] = rt.time().frame();
  end["scene"] = rt.scene_name();
  end["prefs"] = dump_of(rt.service<PrefsStore>());
  std::cout << end.dump() << std::endl;
  return next == recording.frames.size() ? kExitOk : kExitFailed;
}

}  // namespace curb::app
