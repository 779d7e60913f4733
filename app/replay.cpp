/*
 * Plays a recording again and checks it frame by frame. The recorded seed, settings, store
 * entries, screen and frame length set up a new runtime, and then the manifest's first scene is
 * loaded. Two hooks drive the run, in a window or without one: the first applies the next recorded
 * input, the second compares digests after the frame. The outcome is a JSON summary on standard
 * output or a message about the frame that differed.
 */
#include "app/replay.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/recording.h"
#include "app/scratch_folder.h"
#include "app/startup.h"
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

nlohmann::json dump_of(const PrefsStore& store) {
  auto list = nlohmann::json::array();
  for (const auto& e : store.dump())
    list.push_back({{"key", e.key}, {"type", e.type}, {"value", e.value}});
  return list;
}

}  // namespace

int run_replay(const Options& options, const WindowRunner& window) {
  const Recording recording = read_recording(*options.replay_file);
  const RecordingStart& start = recording.start;
  // Declared before the runtime so that it is destroyed after it: the store in this folder is gone
  // before the folder is removed.
  ScratchFolder scratch;
  Options o = options;
  if (o.prefs_file && std::filesystem::exists(*o.prefs_file)) {
    throw StartupError("--replay plays on a fresh store: " + *o.prefs_file + " is there already");
  }
  if (!o.prefs_file) o.prefs_file = scratch.file("prefs.db");
  o.settings_file = scratch.file("settings.json");
  // start_runtime takes settings by path, so the recorded ones go through a file. The temporary
  // stream closes at the end of this statement, before anything reads it.
  std::ofstream(*o.settings_file) << start.settings.dump();
  o.seed = start.seed;
  // A requested size only selects the window; the recorded screen replaces its numbers, because
  // taps are in that screen's pixels.
  if (o.window_size) o.window_size = std::pair{start.screen.x, start.screen.y};

  auto runtime = start_runtime(o, std::make_unique<ManualClock>(start.frame_seconds));
  Runtime& rt = *runtime;
  fill_store(rt.service<PrefsStore>(), start.prefs);
  device(rt).set_screen_size(start.screen.x, start.screen.y);
  // Another version only earns a warning; the digests decide whether the replay holds.
  if (start.version != version_text()) {
    std::cerr << "curbstone: recorded by " << start.version << ", replayed by " << version_text()
              << '\n';
  }
  SceneLoader& loader = rt.service<SceneLoader>();
  loader.describe_ahead();
  if (!loader.load(loader.manifest().first().name)) return kExitFailed;

  // Counts the frames that matched and is also the index of the one being played. It moves on only
  // after a match: with 3 frames, a mismatch on the last leaves it at 2.
  std::size_t next = 0;
  bool parted = false;
  const FrameHooks hooks{[&] {
                           if (next >= recording.frames.size()) return false;
                           apply(recording.frames[next], rt.input());
                           return true;
                         },
                         [&] {
                           if (state_digest(rt) != recording.frames[next].digest) {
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
  // A run ended early without a mismatch still prints its summary but fails, as next is short of
  // the total.
  return next == recording.frames.size() ? kExitOk : kExitFailed;
}

}  // namespace curb::app
