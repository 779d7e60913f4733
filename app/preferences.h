#pragma once

#include "app/options.h"
#include "engine/core/runtime.h"

namespace curb::app {

// Opens the preferences store of this run (`--prefs FILE` or the default file)
// and hands it to the runtime. Throws StartupError when it cannot be opened.
void open_preferences(Runtime& runtime, const Options& options);

}  // namespace curb::app
