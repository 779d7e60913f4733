#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/adnet/report_worker.h"
#include "engine/core/runtime.h"

namespace curb::app {

// The settings file: the ad identifiers ("ads") and how the ad networks behave
// ("adnet"). A StartupError names the file and what is wrong with it.
nlohmann::json read_settings(const std::filesystem::path& file);

// The ad identifiers and both ad networks, as a runtime service.
void start_ads(Runtime& runtime, const nlohmann::json& settings, adnet::Pacing pacing);

// The links the menus open ("links"), as a runtime service.
void start_links(Runtime& runtime, const nlohmann::json& settings);

}  // namespace curb::app
