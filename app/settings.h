#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "app/options.h"
#include "engine/core/runtime.h"

namespace curb::app {

struct Settings {
  std::string file;  // where they came from, for messages; empty for the defaults
  nlohmann::json values = nlohmann::json::object();
};

// The settings of this run: `--settings FILE`, else the content folder's
// settings.json; with neither, the built-in defaults. StartupError when the
// file given is missing or a settings file is malformed.
Settings read_settings(const Options& options);

// The ad network simulators from the "adnet" section, as the runtime's
// AdNetworks service: frame-locked on a manual clock, real-time otherwise.
// StartupError naming the file for a bad section.
void start_ad_networks(Runtime& runtime, const Settings& settings);

}  // namespace curb::app
