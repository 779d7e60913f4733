#include "app/preferences.h"

#include "app/startup.h"

namespace curb::app {

// The preferences store is not part of this build yet. Until it is, a run that
// names a store file stops at once rather than playing without it; a run that
// names none starts without a store.
void open_preferences(Runtime&, const Options& options) {
  if (options.prefs_file) {
    throw StartupError("--prefs " + *options.prefs_file +
                       ": the preferences store is not part of this build yet");
  }
}

}  // namespace curb::app
