#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/adnet/report_worker.h"
#include "engine/core/runtime.h"

namespace curb::app {

// The settings file: the ad identifiers ("ads") and how the ad networks behave
// ("adnet"). A StartupError names the file and what is wrong with it.
nlohmann::json read_settings(const std::filesystem::path& file);

// The ad identifiers and both ad networks, as a runtime service. A StartupError
// names the setting at fault.
void start_ads(Runtime& runtime, const nlohmann::json& settings, adnet::Pacing pacing);

// The links the menus open ("links"), as a runtime service.
void start_links(Runtime& runtime, const nlohmann::json& settings);

// The settings file read, its ads and links started; a StartupError names the file.
void start_from_settings(Runtime& runtime, const std::filesystem::path& file, adnet::Pacing pacing);

}  // namespace curb::app
