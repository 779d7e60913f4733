#include "app/preferences.h"

#include "app/startup.h"
#include "engine/prefs/prefs_store.h"

namespace curb::app {

// `--prefs FILE`, or the player's default store. A store that cannot be opened
// stops the start with its message: progress is never silently replaced.
void open_preferences(Runtime& runtime, const Options& options) {
  try {
    const std::string path = options.prefs_file ? *options.prefs_file : PrefsStore::default_path();
    runtime.provide(std::make_unique<PrefsStore>(path));
  } catch (const PrefsError& e) {
    throw StartupError(e.what());
  }
}

}  // namespace curb::app
