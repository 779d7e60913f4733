#include "app/preferences.h"

#include "app/startup.h"
#include "engine/prefs/prefs_store.h"

namespace curb::app {

// `--prefs FILE`, or the player's default store. A store that cannot be opened
// stops the start with its message: progress is never silently replaced.
void open_preferences(Runtime& runtime, const Options& options) {
  try {
    const std::string path = options.prefs_file ? *options.prefs_file : PrefsStore::default_path();
    // A write the disk refuses, or a value out of range, is one line of the error log.
    auto report = [&runtime](const std::string& line) { runtime.error_log().write(line); };
    const auto durability =
        options.scratch_prefs ? PrefsStore::Durability::Scratch : PrefsStore::Durability::Durable;
    runtime.provide(std::make_unique<PrefsStore>(path, report, durability));
  } catch (const PrefsError& e) {
    throw StartupError(e.what());
  }
}

}  // namespace curb::app
