/*
 * Reads a run's settings into JSON and starts the ad networks from their "adnet" section. Errors
 * in either step become a StartupError.
 */
#include "app/settings.h"

#include <filesystem>

#include "app/startup.h"
#include "engine/adnet/ad_networks.h"
#include "engine/scene/json_file.h"
#include "engine/scene/scene_issue.h"

namespace curb::app {

Settings read_settings(const Options& options) {
  const std::filesystem::path file = options.settings_file
                                         ? std::filesystem::path(*options.settings_file)
                                         : content_dir(options) / "settings.json";
  std::error_code ec;
  // Only the default file may be absent. A path given by the user goes on to the read even when
  // nothing is there, so a mistyped name does not quietly give the defaults.
  if (!options.settings_file && !std::filesystem::exists(file, ec)) return {};
  try {
    const std::string shown = file.string();
    Settings settings{shown, parse_content_json(read_content_text(file, shown), shown)};
    if (!settings.values.is_object()) throw StartupError(shown + ": expected a JSON object");
    return settings;
  } catch (const SceneFileError& e) {
    throw StartupError(e.what());
  }
}

void start_ad_networks(Runtime& runtime, const Settings& settings) {
  adnet::AdnetSettings adnet;
  try {
    // Without an "adnet" section this parses an empty object. value() needs values to be an
    // object, which read_settings checks.
    adnet =
        adnet::AdnetSettings::from_json(settings.values.value("adnet", nlohmann::json::object()));
  } catch (const adnet::SettingsError& e) {
    throw StartupError(settings.file + ": " + e.what());
  }
  const auto pacing =
      runtime.manual_clock() ? adnet::Pacing::frame_locked : adnet::Pacing::real_time;
  runtime.provide(std::make_unique<adnet::AdNetworks>(runtime, std::move(adnet), pacing));
}

}  // namespace curb::app
