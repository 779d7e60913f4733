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

// The settings file read and its ads started; a StartupError names the file.
void start_ads_from(Runtime& runtime, const std::filesystem::path& file, adnet::Pacing pacing);

}  // namespace curb::app
