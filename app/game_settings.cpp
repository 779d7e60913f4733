/*
 * Reads the settings file and turns its sections into runtime services: ads first, then links.
 * Exceptions from parsing and from the services' own loading are rethrown as StartupError, so a
 * caller has one kind to handle. The combined start at the end also puts the file's name in front
 * of messages that lack it.
 */
#include "app/game_settings.h"

#include "app/startup.h"
#include "engine/adnet/ad_networks.h"
#include "engine/adnet/adnet_settings.h"
#include "engine/scene/json_file.h"
#include "engine/scene/scene_issue.h"
#include "game/ads/MedaitionSetting.h"
#include "game/shell/store_links.h"

namespace curb::app {
namespace {

// Shared by reading and starting, so both name the file in the same words.
std::string shown_name(const std::filesystem::path& file) {
  return "settings " + file.string();
}

}  // namespace

nlohmann::json read_settings(const std::filesystem::path& file) {
  const std::string shown = shown_name(file);
  try {
    nlohmann::json settings = parse_content_json(read_content_text(file, shown), shown);
    // The start functions call value() on this JSON, which throws a type error on anything but an
    // object; testing here gives a clearer message.
    if (!settings.is_object()) {
      throw StartupError(shown + ": expected an object {\"ads\": {...}, \"adnet\": {...}}");
    }
    return settings;
  } catch (const SceneFileError& e) {
    throw StartupError(e.what());
  }
}

void start_ads(Runtime& runtime, const nlohmann::json& settings, adnet::Pacing pacing) {
  try {
    // A missing section is passed on as an empty object, leaving it to the loader to accept or
    // refuse that.
    game::MedaitionSetting::load(settings.value("ads", nlohmann::json::object()));
    auto networks =
        adnet::AdnetSettings::from_json(settings.value("adnet", nlohmann::json::object()));
    // Provided last, so a fault in either section leaves the runtime without the service.
    runtime.provide(std::make_unique<adnet::AdNetworks>(runtime, std::move(networks), pacing));
  } catch (const std::exception& e) {
    throw StartupError(e.what());
  }
}

void start_links(Runtime& runtime, const nlohmann::json& settings) {
  try {
    runtime.provide(std::make_unique<game::StoreLinks>(
        game::StoreLinks::from_json(settings.value("links", nlohmann::json::object()))));
  } catch (const std::exception& e) {
    throw StartupError(e.what());
  }
}

void start_from_settings(Runtime& runtime, const std::filesystem::path& file,
                         adnet::Pacing pacing) {
  // Read outside the try block: these errors already name the file, and the handler below would
  // name it twice.
  const nlohmann::json settings = read_settings(file);
  try {
    start_ads(runtime, settings, pacing);
    start_links(runtime, settings);
  } catch (const StartupError& e) {
    throw StartupError(shown_name(file) + ": " + e.what());
  }
}

}  // namespace curb::app
